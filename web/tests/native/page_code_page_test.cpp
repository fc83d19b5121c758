// The web page converts text with its own tables: they must give, for every
// character of every code page, exactly what mirrowin-cli's converter gives,
// and the case tables must be the CLI's; its table of which code pages hold
// a character must name the code pages mirrowin-cli names.
#include "web/engine/page_code_page.h"
#include "web/engine/page_code_page_holders.h"

#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "codepages/linux_case_table.h"
#include "codepages/text_conversion.h"
#include "testing/text/utf8_text.h"
#include "web/tools/page_table_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals; // texts with zeros inside

PageCodePage ReadTable(int codePage)
{
    const std::optional<std::string> table = WritePageTable(codePage);
    PageCodePage page;
    EXPECT_TRUE(table);
    if (table) {
        EXPECT_TRUE(page.Read(reinterpret_cast<const unsigned char*>(table->data()), table->size()));
    }
    return page;
}

std::u16string Utf16(const std::u32string& text)
{
    std::u16string out;
    for (char32_t c : text) {
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

PageTextError PageErrorOf(ConvertedText::Error error)
{
    switch (error) {
    case ConvertedText::Error::None: return PageTextError::None;
    case ConvertedText::Error::InvalidUtf8: return PageTextError::NotText;
    case ConvertedText::Error::ZeroCharacter: return PageTextError::ZeroCharacter;
    case ConvertedText::Error::NotInCodePage: return PageTextError::NotInCodePage;
    case ConvertedText::Error::HeldOnlyDecomposed: return PageTextError::HeldOnlyDecomposed;
    }
    return PageTextError::None;
}

// One test per code page: each goes over every Unicode character, so ctest
// runs them side by side.
class PageCodePageOf : public testing::TestWithParam<int> {
protected:
    const CodePageInfo& Info() const { return *FindCodePage(GetParam()); }
};

TEST_P(PageCodePageOf, EveryCharacterConvertsAsTheCliConvertsIt)
{
    const PageCodePage page = ReadTable(GetParam());
    const CodePageCodec codec(Info());
    std::size_t held = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::optional<std::string> expected = codec.EncodeCharacter(c);
        held += expected.has_value();
        ASSERT_EQ(page.Encode(c), expected) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(page.Decomposed(c), codec.DecomposedCharacter(c)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(page.CharacterCount(), held);
    EXPECT_GE(held, 200u);

    EXPECT_TRUE(page.Cases() == *BuildLinuxCaseTable(GetParam())) << "the case table is not the CLI's";

    // Held, not held, approximated only, composed, astral, zero, and which fault decides.
    const std::u32string texts[] = {
        U""s, U"café"s, U"Ж"s, U"пароль"s, U"パスワード"s, U"髙﨑"s, U"ā"s, U"ạ"s, U"a\u0323"s, U"\uFB2C"s,
        U"\u05E9\u05BC\u05C1"s, U"ạ\0"s, U"\0ạ"s, U"한국"s, U"😀"s, U"a\0b"s, U"Ж\0"s, U"\0Ж"s, U"\\"s,
        U"\t.,"s, U"€"s, U"ｱｲｳ"s, U"𠀋"s,
    };
    for (const std::u32string& text : texts) {
        const std::u16string utf16 = Utf16(text);
        const ConvertedText expectedText = ConvertUtf8ToCodePage(Utf8(text), codec);
        std::string bytes;
        char32_t refused = 0;
        EXPECT_EQ(ConvertUtf16(utf16.data(), utf16.size(), page, bytes, &refused), PageErrorOf(expectedText.error))
            << Utf8(text);
        EXPECT_EQ(bytes, expectedText.bytes) << Utf8(text);
        if (expectedText.error == ConvertedText::Error::HeldOnlyDecomposed) {
            EXPECT_EQ(refused, expectedText.refused) << Utf8(text);
        }
    }
}

std::vector<int> CodePageNumbers()
{
    std::vector<int> numbers;
    for (const CodePageInfo& info : SupportedCodePages())
        numbers.push_back(info.number);
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(EveryCodePage, PageCodePageOf, testing::ValuesIn(CodePageNumbers()),
                         [](const testing::TestParamInfo<int>& info) { return "cp" + std::to_string(info.param); });

TEST(PageCodePage, LoneSurrogatesAreNoTextBeforeAnyOtherFault)
{
    const PageCodePage page = ReadTable(1252);
    const std::u16string texts[] = {u"\xD800"s, u"a\xDC00"s, u"\xDBFF\x0041"s, u"\x0416\xD800"s, u"\0\xDFFF"s};
    for (const std::u16string& text : texts) {
        std::string bytes = "left over";
        EXPECT_EQ(ConvertUtf16(text.data(), text.size(), page, bytes), PageTextError::NotText);
        EXPECT_EQ(bytes, "");
    }
}

TEST(PageCodePage, RefusesWhatIsNoTable)
{
    // 1258 ends with the letters it holds only decomposed.
    for (const int codePage : {1252, 1258}) {
        const std::string table = *WritePageTable(codePage);
        PageCodePage page;
        for (std::size_t length = 0; length < table.size(); ++length)
            ASSERT_FALSE(page.Read(reinterpret_cast<const unsigned char*>(table.data()), length))
                << codePage << ": " << length;
        EXPECT_EQ(page.CharacterCount(), 0u);
        const std::string longer = table + '\0';
        EXPECT_FALSE(page.Read(reinterpret_cast<const unsigned char*>(longer.data()), longer.size())) << codePage;
        EXPECT_TRUE(page.Read(reinterpret_cast<const unsigned char*>(table.data()), table.size())) << codePage;
    }
}

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

TEST(PageCodePageHolders, NamesForEveryCharacterTheCodePagesTheCliNames)
{
    const std::string table = WriteCodePageHoldersTable();
    PageCodePageHolders page;
    ASSERT_TRUE(page.Read(Bytes(table), table.size()));
    const CodePageHolders cli;
    int held = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::vector<int> expected = cli.Holding(c);
        held += !expected.empty();
        ASSERT_EQ(page.Holding(c), expected) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(held, 30000);
}

TEST(PageCodePageHolders, RefusesWhatIsNoTable)
{
    const std::string table = WriteCodePageHoldersTable();
    PageCodePageHolders page;
    // No shorter start of it is a table, and a refused one leaves none (every
    // seventh: each stops where its bytes end, as any other would).
    for (std::size_t length = 0; length < table.size(); length += length < 64 ? 1 : 7) {
        ASSERT_FALSE(page.Read(Bytes(table), length)) << length << " of " << table.size() << " bytes";
        ASSERT_TRUE(page.Holding(U'a').empty());
    }
    const std::string longer = table + '\0';
    EXPECT_FALSE(page.Read(Bytes(longer), longer.size()));
    // A block of no character, and one after the last code point.
    const std::string emptyBlock("\x01\xE4\x09\x01\x02\0\0\0\0\0\0\0\0", 13);
    EXPECT_FALSE(page.Read(Bytes(emptyBlock), emptyBlock.size()));
    const std::string pastTheEnd("\x01\xE4\x09\x01\x83\x90\x02", 7);
    EXPECT_FALSE(page.Read(Bytes(pastTheEnd), pastTheEnd.size()));
    const std::string lastBlock("\x01\xE4\x09\x01\x81\x90\x02", 7);
    ASSERT_TRUE(page.Read(Bytes(lastBlock), lastBlock.size()));
    EXPECT_EQ(page.Holding(0x10FFFF), std::vector<int>{1252});
    EXPECT_TRUE(page.Holding(0x10FFBF).empty());
    EXPECT_TRUE(page.Read(Bytes(table), table.size()));
}

} // namespace
