#include "derive/hash_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern const std::string_view kLookup2VectorsTsv;

namespace {

struct Lookup2Vector {
    std::vector<unsigned char> input;
    std::uint32_t initval;
    std::uint32_t expected;
    int line;
};

std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// input_hex <TAB> initval <TAB> hash; '#' starts a comment line.
std::vector<Lookup2Vector> ReadVectors()
{
    std::vector<Lookup2Vector> vectors;
    std::istringstream in{std::string(kLookup2VectorsTsv)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string hex, initval, hash;
        std::getline(fields, hex, '\t');
        std::getline(fields, initval, '\t');
        std::getline(fields, hash, '\t');
        vectors.push_back({FromHex(hex), static_cast<std::uint32_t>(std::stoul(initval)),
                           static_cast<std::uint32_t>(std::stoul(hash)), number});
    }
    return vectors;
}

std::uint32_t Hash(const std::vector<unsigned char>& bytes, std::uint32_t initval)
{
    return HashBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()), initval);
}

TEST(HashBytes, MatchesPublishedLookup2Reference)
{
    const auto vectors = ReadVectors();
    ASSERT_GE(vectors.size(), 30u) << "test data did not load";
    for (const auto& v : vectors) {
        const std::uint32_t got = Hash(v.input, v.initval);
        EXPECT_EQ(got, v.expected) << "vector on line " << v.line << " (length " << v.input.size()
                                   << ", initval " << v.initval << "): got " << got
                                   << ", expected " << v.expected;
    }
}

TEST(HashBytes, EmptyInputIsNotRead)
{
    // The reference value for length 0 and initval 0, computed with no data pointer at all.
    EXPECT_EQ(HashBytes(nullptr, 0, 0), 3175731469u);
}

TEST(HashBytes, ResultDoesNotDependOnAlignment)
{
    const auto vectors = ReadVectors();
    for (const auto& v : vectors) {
        for (std::size_t offset = 1; offset < 4; ++offset) {
            std::vector<unsigned char> shifted(offset, 0xAA);
            shifted.insert(shifted.end(), v.input.begin(), v.input.end());
            const std::uint32_t got = HashBytes(shifted.data() + offset,
                                                static_cast<std::uint32_t>(v.input.size()), v.initval);
            EXPECT_EQ(got, v.expected) << "line " << v.line << " at offset " << offset;
        }
    }
}

TEST(HashBytes, ReadsExactlyLengthBytes)
{
    // Bytes beyond the length must not change the result.
    const auto vectors = ReadVectors();
    for (const auto& v : vectors) {
        std::vector<unsigned char> padded = v.input;
        padded.insert(padded.end(), 16, 0x5C);
        const std::uint32_t got = HashBytes(padded.data(), static_cast<std::uint32_t>(v.input.size()), v.initval);
        EXPECT_EQ(got, v.expected) << "line " << v.line;
    }
}

} // namespace
