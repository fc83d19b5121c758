#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The little-endian integers and byte runs of the tables the build writes
// and the engines read (the site's table here, the known sites' table in
// knownsites/).

// Reads forward through a table's bytes; every read fails, taking nothing,
// where the bytes end first.
class TableBytesReader {
public:
    TableBytesReader(const unsigned char* bytes, std::size_t length) : m_bytes(bytes), m_left(length) {}

    bool Take(std::size_t count, const unsigned char*& at)
    {
        if (m_left < count)
            return false;
        at = m_bytes;
        m_bytes += count;
        m_left -= count;
        return true;
    }

    // An unsigned integer of `size` bytes (1 to 4).
    bool Number(std::size_t size, std::uint32_t& value)
    {
        const unsigned char* at = nullptr;
        if (!Take(size, at))
            return false;
        value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | at[i];
        return true;
    }

    // A run of bytes after its length (a `lengthSize`-byte number).
    bool Text(std::size_t lengthSize, std::string& text)
    {
        std::uint32_t length = 0;
        const unsigned char* at = nullptr;
        if (!Number(lengthSize, length) || !Take(length, at))
            return false;
        text.assign(reinterpret_cast<const char*>(at), length);
        return true;
    }

    bool AtEnd() const { return m_left == 0; }
    std::size_t Left() const { return m_left; }

private:
    const unsigned char* m_bytes;
    std::size_t m_left;
};

inline void AppendTableNumber(std::string& bytes, std::uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i & 0xFF);
}

