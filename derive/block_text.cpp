#include "block_text.h"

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
    unsigned char* end = out;
    end = AppendStripped(end, inputs.strOtherInfo);
    end = AppendStripped(end, inputs.strKeyPhrase);
    end = AppendStripped(end, inputs.strLogin);
    end = AppendStripped(end, std::string_view(suffix.text, suffix.length));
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
