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

std::optional<CodePageCodec::Encoded> CodePageCodec::Encode(char32_t character) const
{
    std::optional<std::string> bytes = m_encoder.Convert(ToUtf32(character));
    if (!bytes || bytes->empty() || DecodeCharacter(*bytes) != character)
        return std::nullopt;
    Encoded encoded{std::move(*bytes), {}};
    if (encoded.bytes.size() == 1) {
        encoded.characters = character;
        return encoded;
    }
    const std::string_view all = encoded.bytes;
    for (std::size_t start = 0, length = 1; start < all.size(); ++length) {
        if (start + length > all.size())
            return std::nullopt;
        if (const std::optional<char32_t> one = DecodeCharacter(all.substr(start, length))) {
            encoded.characters += *one;
            start += length;
            length = 0;
        }
    }
    return encoded;
}

std::optional<std::string> CodePageCodec::EncodeCharacter(char32_t character) const
{
    std::optional<Encoded> encoded = Encode(character);
    if (!encoded || encoded->characters.size() != 1)
        return std::nullopt;
    return std::move(encoded->bytes);
}

std::optional<std::u32string> CodePageCodec::DecomposedCharacter(char32_t character) const
{
    std::optional<Encoded> encoded = Encode(character);
    if (!encoded || encoded->characters.size() < 2)
        return std::nullopt;
    return std::move(encoded->characters);
}

CodePageHolders::CodePageHolders()
{
    for (const CodePageInfo& info : SupportedCodePages())
        m_codecs.emplace_back(info.number, std::make_unique<CodePageCodec>(info));
}

std::vector<int> CodePageHolders::Holding(char32_t character) const
{
    std::vector<int> holding;
    for (const auto& [number, codec] : m_codecs)
        if (codec->IsOpen() && codec->EncodeCharacter(character))
            holding.push_back(number);
    return holding;
}
