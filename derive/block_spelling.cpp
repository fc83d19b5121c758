#include "derive/block_spelling.h"

#include <array>
#include <bit>
#include <cstring>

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

// The first byte of a word is its lowest.
static_assert(std::endian::native == std::endian::little);

// The sum of the four 16-bit lanes of `lanes`, each below 256.
unsigned SumOfLanes(std::uint64_t lanes)
{
    lanes += lanes >> 32;
    lanes += lanes >> 16;
    return static_cast<unsigned>(lanes & 0xFFFF);
}

} // namespace

BlockSums SumBlockBytes(const unsigned char* text, std::size_t length)
{
    // Eight bytes at a time: the bytes at even positions in the 16-bit lanes
    // of one word, those at odd positions in another's, each lane kept
    // modulo 256 so that none carries into the next.
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFu;
    std::uint64_t evenLanes = 0;
    std::uint64_t oddLanes = 0;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= length; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        evenLanes = (evenLanes + (word & kLowBytes)) & kLowBytes;
        oddLanes = (oddLanes + ((word >> 8) & kLowBytes)) & kLowBytes;
    }
    unsigned evenSum = SumOfLanes(evenLanes);
    unsigned oddSum = SumOfLanes(oddLanes);
    // The rest by pairs, so that no byte waits for the test of its position.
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
    // Bit 6 is set in every letter and in no digit.
    unsigned lettersOnly = 0x40;
    for (std::size_t i = 0; i < kBlockLength; ++i) {
        const char c = alphabet[(packed >> (4 * i)) & 0xFF];
        out[i] = c;
        lettersOnly &= static_cast<unsigned char>(c);
    }
    // With digits allowed every block holds one: the first letter becomes the
    // digit of its character code modulo 10.
    if (allowDigits && lettersOnly != 0)
        out[0] = static_cast<char>('0' + out[0] % 10);
}
