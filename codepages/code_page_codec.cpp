#include "codepages/code_page_codec.h"

namespace {

constexpr const char* kUtf32 = "UTF-32LE";

std::string ToUtf32(char32_t character)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((character >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

CodePageCodec::CodePageCodec(const CodePageInfo& codePage)
    : m_decoder(kUtf32, codePage.iconvName), m_encoder(codePage.iconvName, kUtf32)
{
}

std::optional<char32_t> CodePageCodec::DecodeCharacter(std::string_view bytes) const
{
    const std::optional<std::string> utf32 = m_decoder.Convert(bytes);
    if (!utf32 || utf32->size() != 4)
        return std::nullopt;
    char32_t character = 0;
    for (int i = 3; i >= 0; --i)
        character = character << 8 | static_cast<unsigned char>((*utf32)[i]);
    return character;
}

std::optional<std::string> CodePageCodec::EncodeCharacter(char32_t character) const
{
    std::optional<std::string> bytes = m_encoder.Convert(ToUtf32(character));
    if (!bytes || bytes->empty() || DecodeCharacter(*bytes) != character)
        return std::nullopt;
    return bytes;
}
