// The site's table: the list's every rule in it, the file the engine is
// given the same bytes as the native build's, and a damaged table refused.
#include "site/built_in_site_table.h"
#include "site/site_table.h"

#include "testing/files/whole_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

bool ReadTable(SiteTable& table, const std::string& bytes)
{
    return table.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// What the mapping makes of `c`, as hex numbers a failure message shows:
// "61", "73 73" (two characters), "" (ignored), "disallowed".
std::string MappedOf(const SiteTable& table, char32_t c)
{
    std::u32string mapped;
    if (!table.Map(c, mapped))
        return "disallowed";
    std::ostringstream text;
    for (const char32_t m : mapped)
        text << (text.tellp() > 0 ? " " : "") << std::hex << static_cast<std::uint32_t>(m);
    return text.str();
}

// A rule of the list as its key: labels reversed, "!" before an exception.
std::string KeyOf(std::string rule)
{
    std::string prefix;
    if (rule[0] == '!') {
        prefix = "!";
        rule.erase(0, 1);
    }
    std::string key;
    std::istringstream labels(rule);
    for (std::string label; std::getline(labels, label, '.');)
        key = key.empty() ? label : label + "." + key;
    return prefix + key;
}

TEST(SiteTable, HoldsEveryRuleOfTheList)
{
    const SiteTable& table = BuiltInSiteTable();
    std::istringstream list(FileText(PUBLIC_SUFFIX_LIST));
    std::size_t rules = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string rule;
        if (!(words >> rule) || rule.compare(0, 2, "//") == 0)
            continue;
        ++rules;
        EXPECT_TRUE(table.HasRule(KeyOf(rule))) << rule;
    }
    EXPECT_EQ(table.RuleCount(), rules);
    EXPECT_GT(rules, 9000u);
    EXPECT_EQ(table.MaxRuleLabels(), 5u);
    EXPECT_FALSE(table.HasRule("uk.example"));
    EXPECT_FALSE(table.HasRule("u"));
}

// The international names' mapping as the URL Standard uses it, at its
// kinds of entry: valid, mapped (to lower case, by compatibility, to two
// characters), deviations kept (nontransitional), ignored, disallowed.
TEST(SiteTable, MapsAsTheInternationalNamesMappingDoes)
{
    const SiteTable& table = BuiltInSiteTable();
    const struct {
        char32_t c;
        const char* mapped;
    } cases[] = {
        {U'a', "61"}, {U'A', "61"}, {U'-', "2d"}, {U'_', "5f"}, {U'%', "25"}, // forbidden later, by the URL Standard
        {U'Ü', "fc"}, {U'Ж', "436"}, {U'Ω', "3c9"}, {U'Ａ', "61"}, {U'ａ', "61"}, {U'𐐀', "10428"},
        {U'。', "2e"}, {U'｡', "2e"}, {U'．', "2e"}, {U'食', "98df"}, {U'☃', "2603"},
        {U'İ', "69 307"}, {U'ẞ', "df"}, {U'ǅ', "64 17e"}, {U'ﬁ', "66 69"}, {U'①', "31"}, {U'ℌ', "68"},
        {U'Ꭰ', "13a0"}, {U'ꭰ', "13a0"}, // Cherokee: lower case mapped to upper
        {U'ß', "df"}, {U'ς', "3c2"}, {0x200D, "200d"}, {0x200C, "200c"}, // deviations: kept
        {0x00AD, ""}, {0x200B, ""}, {0x2060, ""}, {0xFEFF, ""}, {0x034F, ""}, {0xFE0F, ""}, {0xE0100, ""},
        {0x0085, "disallowed"}, {0xFFFD, "disallowed"}, {0xFDD0, "disallowed"}, {0xD800, "disallowed"},
        {0x2028, "disallowed"}, {0xE000, "disallowed"}, {0x10FFFF, "disallowed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MappedOf(table, c.c), c.mapped) << std::hex << static_cast<std::uint32_t>(c.c);
    EXPECT_TRUE(table.IsVirama(0x094D)); // DEVANAGARI SIGN VIRAMA
    EXPECT_FALSE(table.IsVirama(U'a'));
    EXPECT_EQ(table.ScriptOf(U'a'), "Latin");
    EXPECT_EQ(table.ScriptOf(U'а'), "Cyrillic");
    EXPECT_EQ(table.ScriptOf(U'ο'), "Greek");
    EXPECT_EQ(table.ScriptOf(U'1'), "Common");
    EXPECT_EQ(table.ScriptOf(0x0301), "Inherited");
    EXPECT_EQ(table.ScriptOf(0x50000), "Unknown");
}

TEST(SiteTable, TheEnginesFileHoldsTheNativeBuildsBytes)
{
    EXPECT_EQ(FileText(SITE_TABLE_FILE),
              std::string(reinterpret_cast<const char*>(kBuiltInSiteTable), kBuiltInSiteTableSize));
}

// A small table: two rules, a mapping of each kind, a virama, two scripts.
SiteTableData SmallTable()
{
    SiteTableData data;
    data.keys = {"uk", "uk.co", "ck.*", "!ck.www"};
    data.mapping = {
        {0x41, 0x5A, HostMapping::ByDifference, 1, 32, {}},
        {0xAD, 0xAD, HostMapping::Ignored, 1, 0, {}},
        {0x100, 0x104, HostMapping::ByDifference, 2, 1, {}},
        {0x130, 0x130, HostMapping::ToText, 1, 0, U"i\u0307"},
        {0xD800, 0xDFFF, HostMapping::Disallowed, 1, 0, {}},
    };
    data.viramas = {0x94D};
    data.scriptNames = {"Cyrillic", "Latin"};
    data.scripts = {{0x41, 0x5A, 1}, {0x400, 0x4FF, 0}};
    return data;
}

bool WritesTable(const SiteTableData& data)
{
    return WriteSiteTable(data).has_value();
}

TEST(SiteTable, ReadsWhatItWrites)
{
    SiteTable read;
    ASSERT_TRUE(ReadTable(read, WriteSiteTable(SmallTable()).value()));
    EXPECT_TRUE(read.HasRule("uk.co"));
    EXPECT_TRUE(read.HasRule("!ck.www"));
    EXPECT_FALSE(read.HasRule("co"));
    EXPECT_EQ(read.MaxRuleLabels(), 2u);
    const std::pair<char32_t, const char*> cases[] = {
        {0x40, "40"}, {0x41, "61"}, {0x5A, "7a"}, {0x5B, "5b"}, {0xAD, ""}, {0x100, "101"}, {0x101, "101"},
        {0x102, "103"}, {0x104, "105"}, {0x105, "105"}, {0x130, "69 307"}, {0xDABC, "disallowed"},
    };
    for (const auto& [c, mapped] : cases)
        EXPECT_EQ(MappedOf(read, c), mapped) << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_TRUE(read.IsValid(0x101));
    EXPECT_FALSE(read.IsValid(0x102));
    EXPECT_TRUE(read.IsVirama(0x94D));
    EXPECT_EQ(read.ScriptOf(0x41), "Latin");
    EXPECT_EQ(read.ScriptOf(0x4FF), "Cyrillic");
    EXPECT_EQ(read.ScriptOf(0x500), "Unknown");
}

TEST(SiteTable, RefusesACutOrLengthenedTable)
{
    const std::string table = WriteSiteTable(SmallTable()).value();
    SiteTable read;
    ASSERT_TRUE(ReadTable(read, table));
    for (std::size_t length = 0; length < table.size(); ++length)
        EXPECT_FALSE(ReadTable(read, table.substr(0, length))) << length;
    EXPECT_FALSE(ReadTable(read, table + '\0'));
    EXPECT_EQ(read.RuleCount(), 0u) << "a refused table leaves none behind";
    EXPECT_FALSE(read.HasRule("uk"));
}

TEST(SiteTable, RefusesKeysOutOfOrderAndBadRuns)
{
    SiteTableData data;
    data.keys = {"uk", "uk.co"};
    const std::string good = WriteSiteTable(data).value();
    SiteTable read;
    ASSERT_TRUE(ReadTable(read, good));

    // Offsets of the format (site_table.h): magic and version, the rule
    // count, then "uk" as {0, 2, 'u', 'k'} and "uk.co" as {2, 3, ".co"}.
    std::string broken = good;
    broken[4] = 1; // the format before
    EXPECT_FALSE(ReadTable(read, broken));
    broken = good;
    broken[13] = 3; // shares more than the key before has
    EXPECT_FALSE(ReadTable(read, broken));
    broken = good;
    broken[13] = 0; // shares nothing: ".co" comes before "uk"
    EXPECT_FALSE(ReadTable(read, broken));

    const HostMappingRun badRuns[] = {
        {0xD7FF, 0xD800, HostMapping::ByDifference, 1, 1, {}},    // onto a surrogate
        {0x10FFFF, 0x10FFFF, HostMapping::ByDifference, 1, 1, {}}, // past U+10FFFF
        {0x41, 0x41, HostMapping::ByDifference, 3, 32, {}},        // a step of 3
        {0x41, 0x41, HostMapping::ByDifference, 1, -0x42, {}},     // below zero
        {0x42, 0x41, HostMapping::Ignored, 1, 0, {}},              // backwards
        {0x41, 0x110000, HostMapping::Disallowed, 1, 0, {}},       // past U+10FFFF
        {0x41, 0x41, HostMapping::ToText, 1, 0, U"\xD800"},       // a surrogate in a mapping
    };
    for (const HostMappingRun& run : badRuns) {
        data.mapping = {run};
        EXPECT_FALSE(WritesTable(data)) << std::hex << static_cast<std::uint32_t>(run.first);
    }
    data.mapping = {{0x100, 0x102, HostMapping::ByDifference, 2, 1, {}}, {0x102, 0x102, HostMapping::Ignored, 1, 0, {}}};
    EXPECT_FALSE(WritesTable(data)) << "overlapping runs";
    data.mapping = {{0x100, 0x102, HostMapping::ByDifference, 2, 1, {}}, {0x103, 0x103, HostMapping::Ignored, 1, 0, {}}};
    EXPECT_TRUE(WritesTable(data));

    data.mapping.clear();
    data.viramas = {0x94D, 0x94D};
    EXPECT_FALSE(WritesTable(data)) << "a virama twice";
    data.viramas.clear();
    data.scriptNames = {"Latin"};
    data.scripts = {{0x41, 0x5A, 1}};
    EXPECT_FALSE(WritesTable(data)) << "a script without its name";
    data.scripts = {{0x41, 0x5A, 0}, {0x5A, 0x7A, 0}};
    EXPECT_FALSE(WritesTable(data)) << "overlapping script runs";
    data.keys = {"uk", "uk"};
    data.scripts.clear();
    EXPECT_FALSE(WritesTable(data)) << "a rule twice";
}

} // namespace
