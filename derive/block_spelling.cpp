#include "derive/block_spelling.h"

BlockSums SumBlockBytes(const unsigned char* text, std::size_t length)
{
    unsigned sum = 0;
    unsigned evenSum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum += text[i];
        if (i % 2 == 0)
            evenSum += text[i];
    }
    return {static_cast<std::uint8_t>(sum), static_cast<std::uint8_t>(evenSum)};
}

void SpellBlock(std::uint32_t hash, BlockSums sums, bool allowDigits, char* out)
{
    // Packed as a signed word: bit 15 of the hash is its sign bit, and the
    // arithmetic shift copies it into the top of the last character's byte.
    const auto packed = static_cast<std::int32_t>((hash & 0xFFFFu) << 16 | std::uint32_t{sums.evenSum} << 8 |
                                                  sums.sum);
    int digits = 0;
    for (std::size_t i = 0; i < kBlockLength; ++i) {
        const int x = (packed >> (4 * i)) & 0xFF;
        if (!allowDigits) {
            out[i] = static_cast<char>('a' + x % 26);
        } else if (const int r = x % 36; r < 26) {
            out[i] = static_cast<char>('a' + r);
        } else {
            out[i] = static_cast<char>('0' + (r - 26));
            ++digits;
        }
    }
    // With digits allowed every block holds one: the first letter becomes the
    // digit of its character code modulo 10.
    if (allowDigits && digits == 0)
        out[0] = static_cast<char>('0' + out[0] % 10);
}
