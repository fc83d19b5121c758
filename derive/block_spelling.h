#pragma once

#include <cstddef>
#include <cstdint>

// Turning a block text's hash and byte sums into the block's 8 characters.

constexpr std::size_t kBlockLength = 8;

// Two 8-bit sums (wrapping) of the bytes taken as 0..255: of all of them, and
// of those at even positions (0, 2, 4...).
struct BlockSums {
    std::uint8_t sum;
    std::uint8_t evenSum;
};

BlockSums SumBlockBytes(const unsigned char* text, std::size_t length);

// Writes the 8 characters spelled from the low 16 bits of `hash` and the sums
// to `out`: lower-case letters, or letters and digits when `allowDigits`, in
// which case at least one character is a digit.
void SpellBlock(std::uint32_t hash, BlockSums sums, bool allowDigits, char* out);
