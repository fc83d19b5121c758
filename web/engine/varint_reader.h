#pragma once

#include <cstddef>
#include <cstdint>

// Reads the numbers of the page's tables (mirrowin-page-tables writes them):
// unsigned LEB128 varints, signed ones zigzag, and plain bytes. Each read is
// false, reading nothing more, at the end of the bytes.
class VarintReader {
public:
    VarintReader(const unsigned char* bytes, std::size_t length) : m_at(bytes), m_end(bytes + length) {}

    bool Unsigned(std::uint64_t& value)
    {
        value = 0;
        for (int shift = 0; shift < 64 && m_at < m_end; shift += 7) {
            const unsigned char byte = *m_at++;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80)
                return true;
        }
        return false;
    }

    bool Signed(std::int64_t& value)
    {
        std::uint64_t zigzag = 0;
        if (!Unsigned(zigzag))
            return false;
        value = (zigzag & 1) != 0 ? -static_cast<std::int64_t>(zigzag >> 1) - 1 : static_cast<std::int64_t>(zigzag >> 1);
        return true;
    }

    bool Byte(unsigned char& value)
    {
        if (m_at == m_end)
            return false;
        value = *m_at++;
        return true;
    }

    bool AtEnd() const { return m_at == m_end; }

private:
    const unsigned char* m_at;
    const unsigned char* m_end;
};
