#pragma once

#include "derive/block_spelling.h"
#include "derive/case_table.h"
#include "derive/password_inputs.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

// The text one password block is hashed from: the other information, the key
// phrase, the login and the block suffix ("%dqv%d" of the block number and the
// number plus one) joined with nothing between them, without spaces, full
// stops and commas, upper-cased by the case table.

// The longest block suffix: "-2147483648qv-2147483647".
constexpr std::size_t kLongestBlockSuffix = 24;

// An upper bound of the block text's length in bytes (the length before
// stripping).
std::size_t BlockTextCapacity(const PasswordInputs& inputs, int blockNumber);

// A block text and its byte sums.
struct BlockText {
    const unsigned char* data;
    std::size_t length;
    BlockSums sums;
};

// The block texts of one set of inputs differ only in their suffix, so the
// joined texts are stripped, upper-cased and summed once, and each block puts
// its suffix after them. Texts of ordinary length need no allocation.
class BlockTexts {
public:
    BlockTexts(const PasswordInputs& inputs, const CaseTable& caseTable);
    BlockTexts(const BlockTexts&) = delete;
    BlockTexts& operator=(const BlockTexts&) = delete;

    // The text of block `blockNumber`; its bytes stay valid until the next
    // call.
    BlockText Block(int blockNumber);

private:
    static constexpr std::size_t kInlineJoinLength = 256;

    // Block for any block number, table and join.
    BlockText AnyBlock(int blockNumber);

    const CaseTable& m_caseTable;
    std::array<unsigned char, kInlineJoinLength + kLongestBlockSuffix> m_inline;
    std::unique_ptr<unsigned char[]> m_heap;
    unsigned char* m_text;
    std::size_t m_joinedLength = 0;
    // The bytes no suffix changes: the whole join, or all of it but a lead
    // byte at its end, which forms a character with the suffix's first byte.
    std::size_t m_settledLength = 0;
    unsigned char m_pendingLeadByte = 0;
    BlockSums m_settledSums{};
};

// The block text as a string.
std::string PrepareBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable);
