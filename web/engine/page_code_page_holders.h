#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Which code pages hold a character, as the page carries it: for the message
// of a refused character, without reading every code page's table. The build
// writes it (WriteCodePageHoldersTable) with the converters mirrowin-cli
// names the code pages by (CodePageHolders), and compiles it into the engine.
//
// The format, every number an unsigned LEB128 varint: the count of code
// pages, then per code page, in the order of mirrowin-cli's list: its
// number; the count of the blocks of 64 code points (block n: n*64 to
// n*64+63) that hold any character of it; per block, in order: its number
// minus the previous block's number plus one (the first: its number plus
// one), times two, plus one when the code page holds all 64; when it does
// not, the 8 bytes of the block's bits, the first code point in the lowest
// bit of the first byte.
class PageCodePageHolders {
public:
    // Reads a table; false, leaving this one empty, when the bytes are none.
    bool Read(const unsigned char* bytes, std::size_t length);

    // The numbers of the code pages that hold `character` exactly, in the
    // table's order.
    std::vector<int> Holding(char32_t character) const;

private:
    struct Block {
        std::uint32_t number;
        std::uint64_t bits;
    };
    struct CodePage {
        int number;
        std::vector<Block> blocks; // ordered by number
    };
    std::vector<CodePage> m_codePages;
};
