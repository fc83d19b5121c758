#include "web/engine/page_code_page_holders.h"

#include "web/engine/varint_reader.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kMaxCodePages = 64;
constexpr std::uint64_t kBlocks = (0x10FFFF >> 6) + 1;
constexpr std::uint64_t kMaxCodePageNumber = 65535;

} // namespace

bool PageCodePageHolders::Read(const unsigned char* bytes, std::size_t length)
{
    m_codePages.clear();
    VarintReader in(bytes, length);
    std::uint64_t count = 0;
    if (!in.Unsigned(count) || count > kMaxCodePages)
        return false;
    std::vector<CodePage> codePages;
    for (; count > 0; --count) {
        std::uint64_t number = 0;
        std::uint64_t blocks = 0;
        if (!in.Unsigned(number) || number == 0 || number > kMaxCodePageNumber || !in.Unsigned(blocks) ||
            blocks > kBlocks)
            return false;
        CodePage codePage{static_cast<int>(number), {}};
        std::uint64_t next = 0; // the lowest number the next block may have
        for (; blocks > 0; --blocks) {
            std::uint64_t step = 0;
            if (!in.Unsigned(step) || (step >> 1) == 0 || next + (step >> 1) - 1 >= kBlocks)
                return false;
            const std::uint64_t block = next + (step >> 1) - 1;
            std::uint64_t bits = ~std::uint64_t{0};
            if ((step & 1) == 0) {
                bits = 0;
                for (int i = 0; i < 8; ++i) {
                    unsigned char byte = 0;
                    if (!in.Byte(byte))
                        return false;
                    bits |= std::uint64_t{byte} << (8 * i);
                }
                if (bits == 0)
                    return false;
            }
            codePage.blocks.push_back({static_cast<std::uint32_t>(block), bits});
            next = block + 1;
        }
        codePages.push_back(std::move(codePage));
    }
    if (!in.AtEnd())
        return false;
    m_codePages = std::move(codePages);
    return true;
}

std::vector<int> PageCodePageHolders::Holding(char32_t character) const
{
    std::vector<int> holding;
    const std::uint32_t block = character >> 6;
    for (const CodePage& codePage : m_codePages) {
        const auto found = std::lower_bound(codePage.blocks.begin(), codePage.blocks.end(), block,
                                            [](const Block& b, std::uint32_t number) { return b.number < number; });
        if (found != codePage.blocks.end() && found->number == block && ((found->bits >> (character & 63)) & 1) != 0)
            holding.push_back(codePage.number);
    }
    return holding;
}
