#include "derive/block_spelling.h"

#include <array>

namespace {

// The character each byte value 0..255 of the packed word spells: a letter
// (value modulo 26), or with digits allowed a letter or digit (value modulo
// 36: 0..25 'a'..'z', 26..35 '0'..'9').
constexpr std::array<char, 256> kLetters = [] {
    std::array<char, 256> letters{};
    for (int x = 0; x < 256; ++x)
        letters[x] = static_cast<char>('a' + x % 26);
    return letters;
}();

constexpr std::array<char, 256> kLettersAndDigits = [] {
    std::array<char, 256> characters{};
    for (int x = 0; x < 256; ++x) {
        const int r = x % 36;
        characters[x] = static_cast<char>(r < 26 ? 'a' + r : '0' + (r - 26));
    }
    return characters;
}();

} // namespace

BlockSums SumBlockBytes(const unsigned char* text, std::size_t length)
{
    // By pairs, so that no byte waits for the test of its position.
    unsigned evenSum = 0;
    unsigned oddSum = 0;
    std::size_t i = 0;
    for (; i + 1 < length; i += 2) {
        evenSum += text[i];
        oddSum += text[i + 1];
    }
    if (i < length)
        evenSum += text[i];
    return {static_cast<std::uint8_t>(evenSum + oddSum), static_cast<std::uint8_t>(evenSum)};
}

void SpellBlock(std::uint32_t hash, BlockSums sums, bool allowDigits, char* out)
{
    // Packed as a signed word: bit 15 of the hash is its sign bit, and the
    // arithmetic shift copies it into the top of the last character's byte.
    const auto packed = static_cast<std::int32_t>((hash & 0xFFFFu) << 16 | std::uint32_t{sums.evenSum} << 8 |
                                                  sums.sum);
    const std::array<char, 256>& alphabet = allowDigits ? kLettersAndDigits : kLetters;
    int digits = 0;
    for (std::size_t i = 0; i < kBlockLength; ++i) {
        const char c = alphabet[(packed >> (4 * i)) & 0xFF];
        out[i] = c;
        digits += c <= '9' ? 1 : 0;
    }
    // With digits allowed every block holds one: the first letter becomes the
    // digit of its character code modulo 10.
    if (allowDigits && digits == 0)
        out[0] = static_cast<char>('0' + out[0] % 10);
}
