#include "derive/block_text.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

struct BlockSuffix {
    char text[24];
    std::size_t length;
};

BlockSuffix FormatBlockSuffix(int blockNumber)
{
    BlockSuffix suffix{};
    char* end = suffix.text + sizeof suffix.text;
    char* p = std::to_chars(suffix.text, end, blockNumber).ptr;
    *p++ = 'q';
    *p++ = 'v';
    p = std::to_chars(p, end, std::int64_t{blockNumber} + 1).ptr;
    suffix.length = static_cast<std::size_t>(p - suffix.text);
    return suffix;
}

bool IsStripped(unsigned char byte)
{
    return byte == ' ' || byte == '.' || byte == ',';
}

unsigned char* AppendStripped(unsigned char* out, std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out = byte;
        out += IsStripped(byte) ? 0 : 1;
    }
    return out;
}

// Without lead bytes every byte upper-cases on its own, so stripping and
// upper-casing can go in one pass.
unsigned char* AppendStrippedUpperCase(unsigned char* out, std::string_view text, const CaseTable& caseTable)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out = caseTable.UpperOfByte(byte);
        out += IsStripped(byte) ? 0 : 1;
    }
    return out;
}

} // namespace

std::size_t BlockTextCapacity(const PasswordInputs& inputs, int blockNumber)
{
    return inputs.strOtherInfo.size() + inputs.strKeyPhrase.size() + inputs.strLogin.size() +
           FormatBlockSuffix(blockNumber).length;
}

std::size_t WriteBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable,
                           unsigned char* out)
{
    const BlockSuffix suffix = FormatBlockSuffix(blockNumber);
    const std::string_view parts[] = {inputs.strOtherInfo, inputs.strKeyPhrase, inputs.strLogin,
                                      std::string_view(suffix.text, suffix.length)};
    unsigned char* end = out;
    if (!caseTable.HasLeadBytes()) {
        for (std::string_view part : parts)
            end = AppendStrippedUpperCase(end, part, caseTable);
        return static_cast<std::size_t>(end - out);
    }
    for (std::string_view part : parts)
        end = AppendStripped(end, part);
    const auto length = static_cast<std::size_t>(end - out);
    caseTable.UpperCase(out, length);
    return length;
}

std::string PrepareBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable)
{
    std::string text(BlockTextCapacity(inputs, blockNumber), '\0');
    text.resize(WriteBlockText(inputs, blockNumber, caseTable, reinterpret_cast<unsigned char*>(text.data())));
    return text;
}
