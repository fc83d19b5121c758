#include "codepages/linux_case_table.h"

#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "codepages/unicode_case.h"

#include <string>

namespace {

class CaseTableBuilder {
public:
    CaseTableBuilder(const CodePageCodec& codec, const UnicodeCase& unicode, CaseTable& table)
        : m_codec(codec), m_unicode(unicode), m_table(table)
    {
    }

    void AddSingleByte(unsigned char byte)
    {
        const std::optional<char32_t> character = m_codec.DecodeCharacter(std::string(1, static_cast<char>(byte)));
        const bool isLower = character && m_unicode.IsLowerCase(*character);
        unsigned char upper = byte;
        if (isLower)
            if (const std::optional<std::string> bytes = UpperBytes(*character);
                bytes && bytes->size() == 1 && !m_table.IsLeadByte(static_cast<unsigned char>((*bytes)[0])))
                upper = static_cast<unsigned char>((*bytes)[0]);
        m_table.SetSingleByte(byte, isLower, upper);
    }

    void AddDoubleByte(unsigned char lead, unsigned char trail)
    {
        const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
        const std::optional<char32_t> character = m_codec.DecodeCharacter(pair);
        if (!character)
            return;
        const std::optional<std::string> bytes = UpperBytes(*character);
        if (!bytes || bytes->size() != 2)
            return;
        const auto upper = static_cast<std::uint16_t>(static_cast<unsigned char>((*bytes)[0]) << 8 |
                                                      static_cast<unsigned char>((*bytes)[1]));
        m_table.SetDoubleByteUpper(static_cast<std::uint16_t>(lead << 8 | trail), upper);
    }

private:
    std::optional<std::string> UpperBytes(char32_t character) const
    {
        const std::optional<char32_t> upper = m_unicode.UpperPartner(character);
        return upper ? m_codec.EncodeCharacter(*upper) : std::nullopt;
    }

    const CodePageCodec& m_codec;
    const UnicodeCase& m_unicode;
    CaseTable& m_table;
};

} // namespace

std::optional<CaseTable> BuildLinuxCaseTable(int codePage)
{
    const CodePageInfo* info = FindCodePage(codePage);
    if (!info)
        return std::nullopt;
    const CodePageCodec codec(*info);
    const UnicodeCase unicode;
    if (!codec.IsOpen() || !unicode.IsOpen())
        return std::nullopt;

    CaseTable table;
    table.SetLeadBytes(FixedLeadByteRanges(codePage));
    CaseTableBuilder builder(codec, unicode, table);
    for (int b = 1; b < 256; ++b)
        if (!table.IsLeadByte(static_cast<unsigned char>(b)))
            builder.AddSingleByte(static_cast<unsigned char>(b));
    for (int lead = 1; lead < 256; ++lead) {
        if (!table.IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 1; trail < 256; ++trail)
            builder.AddDoubleByte(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
    }
    return table;
}
