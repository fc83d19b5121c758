#pragma once

#include <cstdint>
#include <span>
#include <string>

// A small seeded generator (SplitMix64). The same seed gives the same
// sequence with every compiler and on every platform, which std::rand and
// the standard distributions do not promise: a seed printed by a failing run
// repeats that run anywhere.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A value from 0 to `bound` - 1; `bound` must not be 0. Values past the
    // last whole multiple of `bound` are drawn again, so every result is
    // equally likely.
    std::uint32_t Below(std::uint32_t bound)
    {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t value = Next();
        while (value >= limit)
            value = Next();
        return static_cast<std::uint32_t>(value % bound);
    }

    // A value from `low` to `high`, both included.
    int Between(int low, int high)
    {
        return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low) + 1));
    }

    // True `percent` times in a hundred.
    bool Percent(std::uint32_t percent) { return Below(100) < percent; }

    template <class T>
    const T& Pick(std::span<const T> items)
    {
        return items[Below(static_cast<std::uint32_t>(items.size()))];
    }

private:
    std::uint64_t m_state;
};

// `length` bytes of every value, as garbage for a file.
inline std::string RandomBytes(std::uint64_t seed, std::size_t length)
{
    SeededRandom random(seed);
    std::string bytes(length, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.Below(256));
    return bytes;
}
