#include "web/tools/page_table_writer.h"

#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "codepages/linux_case_table.h"

#include <algorithm>
#include <span>
#include <cstdint>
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

    void Byte(unsigned char byte) { m_bytes.push_back(static_cast<char>(byte)); }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

struct CodePageCharacters {
    // Every character the code page holds exactly, as (its bytes as one
    // number, code point), ordered.
    std::vector<std::pair<std::uint64_t, char32_t>> held;
    // Every character it holds only decomposed, with the characters that
    // stand for it, in code point order.
    std::vector<std::pair<char32_t, std::u32string>> decomposed;
};

CodePageCharacters CharactersOf(const CodePageCodec& codec)
{
    CodePageCharacters characters;
    for (char32_t c = 1; c <= kLastCodePoint; ++c) {
        if (IsSurrogate(c))
            continue;
        if (const std::optional<std::string> bytes = codec.EncodeCharacter(c)) {
            std::uint64_t code = 0;
            for (char b : *bytes)
                code = code << 8 | static_cast<unsigned char>(b);
            characters.held.emplace_back(code, c);
        } else if (std::optional<std::u32string> form = codec.DecomposedCharacter(c)) {
            characters.decomposed.emplace_back(c, std::move(*form));
        }
    }
    std::sort(characters.held.begin(), characters.held.end());
    return characters;
}

} // namespace

std::optional<std::string> WritePageTable(int codePage)
{
    const CodePageInfo* info = FindCodePage(codePage);
    if (!info)
        return std::nullopt;
    const CodePageCodec codec(*info);
    const std::optional<CaseTable> caseTable = BuildLinuxCaseTable(codePage);
    if (!codec.IsOpen() || !caseTable)
        return std::nullopt;

    VarintWriter out;
    const CodePageCharacters characters = CharactersOf(codec);
    const auto& held = characters.held;
    out.Unsigned(held.size());
    std::uint64_t previousCode = 0;
    std::int64_t previousPoint = 0;
    for (std::size_t i = 0; i < held.size();) {
        // The characters after this one with code and code point each one higher.
        std::size_t more = 0;
        while (i + more + 1 < held.size() && held[i + more + 1].first == held[i + more].first + 1 &&
               held[i + more + 1].second == held[i + more].second + 1)
            ++more;
        const auto [code, point] = held[i];
        out.Unsigned((code - previousCode) * 2 + (more > 0 ? 1 : 0));
        out.Signed(static_cast<std::int64_t>(point) - previousPoint);
        if (more > 0)
            out.Unsigned(more);
        previousCode = held[i + more].first;
        previousPoint = held[i + more].second;
        i += more + 1;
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
    out.Unsigned(characters.decomposed.size());
    char32_t previousDecomposed = 0;
    for (const auto& [character, form] : characters.decomposed) {
        out.Unsigned(character - previousDecomposed);
        out.Unsigned(form.size());
        for (char32_t c : form)
            out.Unsigned(c);
        previousDecomposed = character;
    }
    return out.Bytes();
}

std::string WriteCodePageHoldersTable()
{
    constexpr std::size_t kBlocks = (kLastCodePoint >> 6) + 1;
    const std::span<const CodePageInfo> codePages = SupportedCodePages();
    // Per code page, the bits of each block.
    std::vector<std::vector<std::uint64_t>> bits(codePages.size(), std::vector<std::uint64_t>(kBlocks));
    const CodePageHolders holders;
    for (char32_t c = 1; c <= kLastCodePoint; ++c) {
        if (IsSurrogate(c))
            continue;
        for (const int number : holders.Holding(c)) {
            const auto index = std::find_if(codePages.begin(), codePages.end(),
                                            [number](const CodePageInfo& info) { return info.number == number; }) -
                               codePages.begin();
            bits[static_cast<std::size_t>(index)][c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
    VarintWriter out;
    out.Unsigned(codePages.size());
    for (std::size_t i = 0; i < codePages.size(); ++i) {
        out.Unsigned(static_cast<std::uint64_t>(codePages[i].number));
        const auto& blocks = bits[i];
        out.Unsigned(static_cast<std::uint64_t>(std::count_if(blocks.begin(), blocks.end(), [](std::uint64_t b) { return b != 0; })));
        std::size_t next = 0;
        for (std::size_t block = 0; block < kBlocks; ++block) {
            if (blocks[block] == 0)
                continue;
            const bool full = blocks[block] == ~std::uint64_t{0};
            out.Unsigned((block - next + 1) * 2 + (full ? 1 : 0));
            if (!full)
                for (int b = 0; b < 8; ++b)
                    out.Byte(static_cast<unsigned char>(blocks[block] >> (8 * b)));
            next = block + 1;
        }
    }
    return out.Bytes();
}
