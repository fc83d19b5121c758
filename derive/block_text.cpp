#include "derive/block_text.h"

#include "derive/stripped_text.h"

#include <bit>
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

// 0 for the bytes stripped from the texts (IsStrippedByte), 1 for the bytes
// kept: a table, so that stripping needs no branch.
constexpr std::array<unsigned char, 256> kKept = [] {
    std::array<unsigned char, 256> kept{};
    for (unsigned byte = 0; byte < kept.size(); ++byte)
        kept[byte] = !IsStrippedByte(static_cast<unsigned char>(byte));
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

// Eight bytes at a time, the first in the lowest byte of the word.
static_assert(std::endian::native == std::endian::little);
using Chunk = std::uint64_t;
constexpr std::size_t kChunkLength = sizeof(Chunk);
constexpr Chunk kEveryByte = 0x0101010101010101u;
constexpr Chunk kHighBits = 0x8080808080808080u;

Chunk LoadChunk(const char* bytes)
{
    Chunk chunk;
    std::memcpy(&chunk, bytes, kChunkLength);
    return chunk;
}

// The high bit of each byte of `chunk` that is a blank, full stop or comma;
// all bytes below 0x80, so that no sum carries into the next byte.
Chunk StrippedBytes(Chunk chunk)
{
    // Zero bytes where they match. With bit 1 set, a full stop or a comma
    // becomes a full stop, and no other byte does.
    const Chunk blanks = chunk ^ (kEveryByte * ' ');
    const Chunk stopsAndCommas = (chunk | (kEveryByte * ('.' ^ ','))) ^ (kEveryByte * '.');
    // Adding 0x7F sets the high bit of every byte but the zero ones.
    return ~((blanks + kEveryByte * 0x7F) & (stopsAndCommas + kEveryByte * 0x7F)) & kHighBits;
}

// 'a'..'z' to 'A'..'Z' in a chunk of bytes below 0x80: the high bit of a
// byte plus 0x80 - 'a' is set from 'a' on, plus 0x80 - 'z' - 1 from '{' on.
Chunk UpperCaseAscii(Chunk chunk)
{
    const Chunk fromA = chunk + kEveryByte * (0x80 - 'a');
    const Chunk fromBrace = chunk + kEveryByte * (0x80 - 'z' - 1);
    return chunk ^ (((fromA ^ fromBrace) & kHighBits) >> 2);
}

// Strips and upper-cases the `length` (at most 8) bytes in the low bytes of
// `chunk`, all below 0x80. Stores 8 bytes at `out` and returns the end of
// those kept. Inlined at both its calls: GCC at -O2 would call it.
[[gnu::always_inline]] inline unsigned char* AppendAsciiChunk(unsigned char* out, Chunk chunk, std::size_t length)
{
    Chunk stripped = StrippedBytes(chunk);
    chunk = UpperCaseAscii(chunk);
    // Lowest first: the bytes below a stripped byte stay, it and those above
    // take the byte above them, and the marks of the stripped bytes above
    // move down with them.
    while (stripped != 0) {
        const Chunk lowest = stripped & (0 - stripped);
        const Chunk fromIt = 0 - (lowest >> 7);
        chunk ^= (chunk ^ (chunk >> 8)) & fromIt;
        stripped = (stripped ^ lowest) >> 8;
        --length;
    }
    std::memcpy(out, &chunk, kChunkLength);
    return out + length;
}

// AppendStrippedUpperCase for a table with plain ASCII: 8 bytes at a time
// where they are all ASCII. Stores up to 8 bytes past the end of what it
// appends.
unsigned char* AppendStrippedUpperCaseByChunks(unsigned char* out, std::string_view text,
                                               const CaseTable& caseTable)
{
    std::size_t at = 0;
    for (; at + kChunkLength <= text.size(); at += kChunkLength) {
        const Chunk chunk = LoadChunk(text.data() + at);
        out = (chunk & kHighBits) == 0 ? AppendAsciiChunk(out, chunk, kChunkLength)
                                       : AppendStrippedUpperCase(out, text.substr(at, kChunkLength), caseTable);
    }
    const std::size_t rest = text.size() - at;
    if (rest == 0)
        return out;
    if (text.size() < kChunkLength)
        return AppendStrippedUpperCase(out, text, caseTable);
    // The text's last 8 bytes, shifted down past those done: zeros above
    // the rest, which no blank, full stop or comma matches.
    const Chunk last = LoadChunk(text.data() + text.size() - kChunkLength) >> (8 * (kChunkLength - rest));
    return (last & kHighBits) == 0 ? AppendAsciiChunk(out, last, rest)
                                   : AppendStrippedUpperCase(out, text.substr(at), caseTable);
}

} // namespace

bool AllowsJoinPath(const CaseTable& caseTable, JoinPath path)
{
    switch (path) {
    case JoinPath::EightBytesAtATime: return !caseTable.HasLeadBytes() && caseTable.HasPlainAscii();
    case JoinPath::ByteByByte: return !caseTable.HasLeadBytes();
    case JoinPath::LeadBytes: return true;
    }
    return false;
}

std::size_t BlockTextCapacity(const PasswordInputs& inputs, int blockNumber)
{
    unsigned char suffix[kLongestBlockSuffix];
    return inputs.strOtherInfo.size() + inputs.strKeyPhrase.size() + inputs.strLogin.size() +
           WriteBlockSuffix(blockNumber, suffix);
}

BlockTexts::BlockTexts(const PasswordInputs& inputs, const CaseTable& caseTable, JoinPath path)
    : m_caseTable(caseTable), m_path(path)
{
    const std::string_view texts[] = {inputs.strOtherInfo, inputs.strKeyPhrase, inputs.strLogin};
    const std::size_t joinCapacity = texts[0].size() + texts[1].size() + texts[2].size();
    // Left uninitialised: every byte read is written first.
    if (joinCapacity > kInlineJoinLength)
        m_heap.reset(new unsigned char[joinCapacity + kLongestBlockSuffix]);
    m_text = m_heap ? m_heap.get() : m_inline.data();
    // The room for the suffix takes the bytes a chunk stores past the join.
    static_assert(kLongestBlockSuffix >= kChunkLength);

    unsigned char* end = m_text;
    switch (path) {
    case JoinPath::EightBytesAtATime:
        for (std::string_view text : texts)
            end = AppendStrippedUpperCaseByChunks(end, text, caseTable);
        break;
    case JoinPath::ByteByByte:
        for (std::string_view text : texts)
            end = AppendStrippedUpperCase(end, text, caseTable);
        break;
    case JoinPath::LeadBytes:
        for (std::string_view text : texts)
            end = AppendStripped(end, text);
        break;
    }
    m_joinedLength = m_settledLength = static_cast<std::size_t>(end - m_text);
    if (path == JoinPath::LeadBytes) {
        m_settledLength = caseTable.UpperCase(m_text, m_joinedLength);
        if (m_settledLength < m_joinedLength)
            m_pendingLeadByte = m_text[m_settledLength];
    }
    m_settledStart.Hash(m_text, static_cast<std::uint32_t>(m_settledLength));
}

BlockText BlockTexts::Block(int blockNumber)
{
    // Under plain ASCII the suffixes of blocks 0 and 1 upper-case to these.
    if (m_path == JoinPath::EightBytesAtATime && (blockNumber == 0 || blockNumber == 1)) {
        static constexpr unsigned char kSuffixes[2][4] = {{'0', 'Q', 'V', '1'}, {'1', 'Q', 'V', '2'}};
        std::memcpy(m_text + m_joinedLength, kSuffixes[blockNumber], 4);
        return {m_text, m_joinedLength + 4};
    }
    return AnyBlock(blockNumber);
}

BlockText BlockTexts::AnyBlock(int blockNumber)
{
    unsigned char* const text = m_text;
    const std::size_t length = m_joinedLength + WriteBlockSuffix(blockNumber, text + m_joinedLength);
    if (m_path != JoinPath::LeadBytes) {
        for (std::size_t i = m_joinedLength; i < length; ++i)
            text[i] = m_caseTable.UpperOfByte(text[i]);
    } else {
        // The previous block upper-cased the pending lead byte with its suffix.
        if (m_settledLength < m_joinedLength)
            text[m_settledLength] = m_pendingLeadByte;
        m_caseTable.UpperCase(text + m_settledLength, length - m_settledLength);
    }
    return {text, length};
}

HashAndSums BlockTexts::HashBlock(int blockNumber)
{
    const BlockText text = Block(blockNumber);
    const std::size_t hashed = m_settledStart.Length();
    return m_settledStart.Finish(text.data + hashed, static_cast<std::uint32_t>(text.length - hashed));
}

std::string PrepareBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable,
                             JoinPath path)
{
    BlockTexts texts(inputs, caseTable, path);
    const BlockText text = texts.Block(blockNumber);
    return std::string(reinterpret_cast<const char*>(text.data), text.length);
}

std::string PrepareBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable)
{
    return PrepareBlockText(inputs, blockNumber, caseTable, FastestJoinPath(caseTable));
}
