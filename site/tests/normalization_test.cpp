// Normalization Form C against Unicode's own test file
// (NormalizationTest.txt, of the same unicode-data as the table): every
// line's columns, and every character its part 1 does not list unchanged.
#include "site/built_in_site_table.h"
#include "site/normalization.h"

#include "testing/files/whole_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::u32string CodePoints(const std::string& field)
{
    std::u32string text;
    std::istringstream codes(field);
    for (std::string code; codes >> code;)
        text += static_cast<char32_t>(std::stoul(code, nullptr, 16));
    return text;
}

std::string Hex(const std::u32string& text)
{
    std::ostringstream out;
    for (const char32_t c : text)
        out << (out.tellp() > 0 ? " " : "") << std::hex << std::uppercase << static_cast<std::uint32_t>(c);
    return out.str();
}

TEST(Normalization, PassesUnicodesNormalizationTest)
{
    const SiteTable& table = BuiltInSiteTable();
    const auto nfc = [&table](const std::u32string& text) { return Hex(ComposedForm(text, table)); };
    std::istringstream file(FileText(NORMALIZATION_TEST));
    std::vector<bool> listed(0x110000);
    std::string part;
    int lines = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '@') {
            part = line.substr(0, line.find(' '));
            continue;
        }
        std::vector<std::u32string> columns;
        std::istringstream fields(line.substr(0, line.find('#')));
        for (std::string field; columns.size() < 5 && std::getline(fields, field, ';');)
            columns.push_back(CodePoints(field));
        ASSERT_EQ(columns.size(), 5u) << line;
        ++lines;
        // c2 == NFC(c1) == NFC(c2) == NFC(c3); c4 == NFC(c4) == NFC(c5)
        for (int from : {0, 1, 2})
            EXPECT_EQ(nfc(columns[from]), Hex(columns[1])) << line;
        for (int from : {3, 4})
            EXPECT_EQ(nfc(columns[from]), Hex(columns[3])) << line;
        if (part == "@Part1")
            listed[columns[0][0]] = true;
    }
    EXPECT_GT(lines, 18000) << "the file was not read as it is written";
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (!listed[c] && (c < 0xD800 || c > 0xDFFF)) {
            ASSERT_EQ(nfc(std::u32string(1, c)), Hex(std::u32string(1, c)));
        }
    }
}

// Long runs of marks are put in order without slowing down, marks of one
// class keeping their order.
TEST(Normalization, OrdersLongRunsOfMarks)
{
    std::u32string text = U"a";
    for (int i = 0; i < 50000; ++i)
        text += i % 2 ? U'\u0301' : U'\u0316'; // classes 230 and 220
    // The first acute composes with the a, past the marks below, which
    // block the others.
    const std::u32string expected = U"\u00E1" + std::u32string(25000, U'\u0316') + std::u32string(24999, U'\u0301');
    EXPECT_EQ(ComposedForm(text, BuiltInSiteTable()), expected);
}

} // namespace
