#include "derive/block_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Writes the suffix of block `blockNumber` to `out`, which holds
// kLongestBlockSuffix bytes, and returns its length.
std::size_t WriteBlockSuffix(int blockNumber, unsigned char* out)
{
    char* const start = reinterpret_cast<char*>(out);
    char* const end = start + kLongestBlockSuffix;
    char* p = std::to_chars(start, end, blockNumber).ptr;
    *p++ = 'q';
    *p++ = 'v';
    p = std::to_chars(p, end, std::int64_t{blockNumber} + 1).ptr;
    return static_cast<std::size_t>(p - start);
}

// 0 for the bytes stripped from the texts (blanks, full stops, commas), 1 for
// the bytes kept: a table, so that stripping needs no branch.
constexpr std::array<unsigned char, 256> kKept = [] {
    std::array<unsigned char, 256> kept{};
    kept.fill(1);
    kept[' '] = kept['.'] = kept[','] = 0;
    return kept;
}();

unsigned char* AppendStripped(unsigned char* out, std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out = byte;
        out += kKept[byte];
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
        out += kKept[byte];
    }
    return out;
}

} // namespace

std::size_t BlockTextCapacity(const PasswordInputs& inputs, int blockNumber)
{
    unsigned char suffix[kLongestBlockSuffix];
    return inputs.strOtherInfo.size() + inputs.strKeyPhrase.size() + inputs.strLogin.size() +
           WriteBlockSuffix(blockNumber, suffix);
}

BlockTexts::BlockTexts(const PasswordInputs& inputs, const CaseTable& caseTable) : m_caseTable(caseTable)
{
    const std::string_view texts[] = {inputs.strOtherInfo, inputs.strKeyPhrase, inputs.strLogin};
    const std::size_t joinCapacity = texts[0].size() + texts[1].size() + texts[2].size();
    if (joinCapacity > kInlineJoinLength)
        m_heap = std::make_unique_for_overwrite<unsigned char[]>(joinCapacity + kLongestBlockSuffix);
    m_text = m_heap ? m_heap.get() : m_inline.data();

    unsigned char* end = m_text;
    if (!caseTable.HasLeadBytes()) {
        for (std::string_view text : texts)
            end = AppendStrippedUpperCase(end, text, caseTable);
        m_joinedLength = m_settledLength = static_cast<std::size_t>(end - m_text);
    } else {
        for (std::string_view text : texts)
            end = AppendStripped(end, text);
        m_joinedLength = static_cast<std::size_t>(end - m_text);
        m_settledLength = caseTable.UpperCase(m_text, m_joinedLength);
        if (m_settledLength < m_joinedLength)
            m_pendingLeadByte = m_text[m_settledLength];
    }
    m_settledSums = SumBlockBytes(m_text, m_settledLength);
}

BlockText BlockTexts::Block(int blockNumber)
{
    // Locals, so that the stores to the text need not reload them.
    const CaseTable& caseTable = m_caseTable;
    unsigned char* const text = m_text;
    const std::size_t settled = m_settledLength;

    const std::size_t length = m_joinedLength + WriteBlockSuffix(blockNumber, text + m_joinedLength);
    if (!caseTable.HasLeadBytes()) {
        for (std::size_t i = m_joinedLength; i < length; ++i)
            text[i] = caseTable.UpperOfByte(text[i]);
    } else {
        // The previous block upper-cased the pending lead byte with its suffix.
        if (settled < m_joinedLength)
            text[settled] = m_pendingLeadByte;
        caseTable.UpperCase(text + settled, length - settled);
    }

    // The sums go on from the settled bytes over the rest.
    unsigned sum = m_settledSums.sum;
    unsigned evenSum = m_settledSums.evenSum;
    for (std::size_t i = settled; i < length; ++i) {
        sum += text[i];
        evenSum += i % 2 == 0 ? text[i] : 0;
    }
    return {text, length, {static_cast<std::uint8_t>(sum), static_cast<std::uint8_t>(evenSum)}};
}

std::string PrepareBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable)
{
    BlockTexts texts(inputs, caseTable);
    const BlockText text = texts.Block(blockNumber);
    return std::string(reinterpret_cast<const char*>(text.data), text.length);
}
