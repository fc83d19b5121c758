// mirrowin-page-tables OUT-DIR
//
// Writes, for every code page of mirrowin-cli --code-page, the table the web
// page converts and upper-cases text with, built exactly as the CLI builds
// them: the code page's converter (CodePageCodec, with its round-trip rule)
// for which Unicode characters the code page holds and their bytes, and
// BuildLinuxCaseTable for the case table. OUT-DIR receives cp<N>.bin for each
// code page and code-pages.txt listing the numbers in the CLI's order.
//
// cp<N>.bin, every number an unsigned LEB128 varint, "signed" ones zigzag:
//   count, then per character ordered by its bytes read as one big-endian
//     number: that number minus the previous one, and the character's code
//     point minus the previous code point (signed);
//   count of lower-case single bytes, then per byte: the byte, its upper byte;
//   count of lead-byte ranges, then per range: first, last;
//   count of two-byte upper-case pairs, then per pair ordered: the character
//     minus the previous one, its upper-case form minus the character (signed).
#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "codepages/linux_case_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class VarintWriter {
public:
    void Unsigned(std::uint64_t value)
    {
        do {
            const auto low = static_cast<unsigned char>(value & 0x7F);
            value >>= 7;
            m_bytes.push_back(static_cast<char>(value != 0 ? low | 0x80 : low));
        } while (value != 0);
    }

    void Signed(std::int64_t value)
    {
        Unsigned(value < 0 ? (static_cast<std::uint64_t>(-(value + 1)) << 1) | 1 : static_cast<std::uint64_t>(value) << 1);
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Every character the code page holds exactly, as (its bytes as one number, code point).
std::vector<std::pair<std::uint64_t, char32_t>> HeldCharacters(const CodePageCodec& codec)
{
    std::vector<std::pair<std::uint64_t, char32_t>> held;
    for (char32_t c = 1; c <= kLastCodePoint; ++c) {
        if (IsSurrogate(c))
            continue;
        const std::optional<std::string> bytes = codec.EncodeCharacter(c);
        if (!bytes)
            continue;
        std::uint64_t code = 0;
        for (char b : *bytes)
            code = code << 8 | static_cast<unsigned char>(b);
        held.emplace_back(code, c);
    }
    std::sort(held.begin(), held.end());
    return held;
}

std::string TableOf(const CodePageInfo& info, std::string& error)
{
    const CodePageCodec codec(info);
    const std::optional<CaseTable> caseTable = BuildLinuxCaseTable(info.number);
    if (!codec.IsOpen() || !caseTable) {
        error = "this system cannot convert text to code page " + std::to_string(info.number) +
                " (it needs glibc's iconv module for it and a UTF-8 locale)";
        return {};
    }

    VarintWriter out;
    const auto held = HeldCharacters(codec);
    out.Unsigned(held.size());
    std::uint64_t previousCode = 0;
    std::int64_t previousPoint = 0;
    for (const auto& [code, point] : held) {
        out.Unsigned(code - previousCode);
        out.Signed(static_cast<std::int64_t>(point) - previousPoint);
        previousCode = code;
        previousPoint = point;
    }

    std::vector<std::pair<int, int>> lowers;
    std::vector<std::pair<int, int>> leadRanges;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (caseTable->IsLowerCase(byte))
            lowers.emplace_back(b, caseTable->UpperOfByte(byte));
        if (caseTable->IsLeadByte(byte)) {
            if (!leadRanges.empty() && leadRanges.back().second == b - 1)
                leadRanges.back().second = b;
            else
                leadRanges.emplace_back(b, b);
        }
    }
    out.Unsigned(lowers.size());
    for (const auto& [lower, upper] : lowers) {
        out.Unsigned(static_cast<std::uint64_t>(lower));
        out.Unsigned(static_cast<std::uint64_t>(upper));
    }
    out.Unsigned(leadRanges.size());
    for (const auto& [first, last] : leadRanges) {
        out.Unsigned(static_cast<std::uint64_t>(first));
        out.Unsigned(static_cast<std::uint64_t>(last));
    }
    const auto& pairs = caseTable->DoubleByteUppers();
    out.Unsigned(pairs.size());
    std::int64_t previousPair = 0;
    for (const auto& [character, upper] : pairs) {
        out.Unsigned(static_cast<std::uint64_t>(character - previousPair));
        out.Signed(static_cast<std::int64_t>(upper) - character);
        previousPair = character;
    }
    return out.Bytes();
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirrowin-page-tables OUT-DIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::string list;
    for (const CodePageInfo& info : SupportedCodePages()) {
        std::string error;
        const std::string table = TableOf(info, error);
        if (!error.empty()) {
            std::fprintf(stderr, "mirrowin-page-tables: %s\n", error.c_str());
            return 1;
        }
        const std::string path = outDir + "/cp" + std::to_string(info.number) + ".bin";
        if (!WriteFile(path, table)) {
            std::fprintf(stderr, "mirrowin-page-tables: cannot write %s\n", path.c_str());
            return 1;
        }
        list += std::to_string(info.number) + "\n";
    }
    if (!WriteFile(outDir + "/code-pages.txt", list)) {
        std::fprintf(stderr, "mirrowin-page-tables: cannot write %s/code-pages.txt\n", outDir.c_str());
        return 1;
    }
    return 0;
}
