#include "derive/hash_bytes.h"

namespace {

constexpr std::uint32_t kGoldenRatio = 0x9E3779B9u;

// Inline: GCC at -O2 would otherwise call it and keep a, b and c in memory.
inline void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c)
{
    a -= b; a -= c; a ^= c >> 13;
    b -= c; b -= a; b ^= a << 8;
    c -= a; c -= b; c ^= b >> 13;
    a -= b; a -= c; a ^= c >> 12;
    b -= c; b -= a; b ^= a << 16;
    c -= a; c -= b; c ^= b >> 5;
    a -= b; a -= c; a ^= c >> 3;
    b -= c; b -= a; b ^= a << 10;
    c -= a; c -= b; c ^= b >> 15;
}

std::uint32_t LittleEndianWord(const unsigned char* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

} // namespace

std::uint32_t HashBytes(const unsigned char* data, std::uint32_t length, std::uint32_t initval)
{
    std::uint32_t a = kGoldenRatio;
    std::uint32_t b = kGoldenRatio;
    std::uint32_t c = initval;

    const unsigned char* k = data;
    std::uint32_t remaining = length;
    while (remaining >= 12) {
        a += LittleEndianWord(k);
        b += LittleEndianWord(k + 4);
        c += LittleEndianWord(k + 8);
        Mix(a, b, c);
        k += 12;
        remaining -= 12;
    }

    // The lowest byte of c is reserved for the length.
    c += length;
    switch (remaining) {
    case 11: c += std::uint32_t{k[10]} << 24; [[fallthrough]];
    case 10: c += std::uint32_t{k[9]} << 16; [[fallthrough]];
    case 9:  c += std::uint32_t{k[8]} << 8; [[fallthrough]];
    case 8:  b += std::uint32_t{k[7]} << 24; [[fallthrough]];
    case 7:  b += std::uint32_t{k[6]} << 16; [[fallthrough]];
    case 6:  b += std::uint32_t{k[5]} << 8; [[fallthrough]];
    case 5:  b += k[4]; [[fallthrough]];
    case 4:  a += std::uint32_t{k[3]} << 24; [[fallthrough]];
    case 3:  a += std::uint32_t{k[2]} << 16; [[fallthrough]];
    case 2:  a += std::uint32_t{k[1]} << 8; [[fallthrough]];
    case 1:  a += k[0]; break;
    case 0:  break;
    }
    Mix(a, b, c);
    return c;
}
