// site-table-tool LIST OUT-TABLE OUT-SOURCE
//
// Writes the site's table (site/site_table.h) from the Public Suffix List
// LIST (public_suffix_list.dat: both its sections, every rule) and the C
// library's lower-case letters of every character outside ASCII (towlower
// in the C.UTF-8 locale): the table's bytes to OUT-TABLE, for the
// WebAssembly engine, and the same bytes as a C++ array to OUT-SOURCE, for
// the native build.
#include "site/punycode.h"
#include "site/site_table.h"
#include "site/utf8.h"
#include "site/tools/table_source.h"

#include <clocale>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<LowerCaseRun> LowerCaseRuns()
{
    std::vector<LowerCaseRun> runs;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const auto lower = static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
        if (lower == c)
            continue;
        const std::int32_t delta = static_cast<std::int32_t>(lower) - static_cast<std::int32_t>(c);
        if (!runs.empty()) {
            LowerCaseRun& run = runs.back();
            const char32_t last = run.first + (run.count - 1) * run.step;
            const char32_t gap = c - last;
            if (run.delta == delta && run.count < 0xFFFF &&
                ((run.count == 1 && (gap == 1 || gap == 2)) || (run.count > 1 && gap == run.step))) {
                run.step = gap;
                ++run.count;
                continue;
            }
        }
        runs.push_back({c, 1, 1, delta});
    }
    return runs;
}

// A rule's key (site/site_table.h), or nothing when the rule is malformed.
std::optional<std::string> RuleKey(std::string rule)
{
    const bool exception = !rule.empty() && rule[0] == '!';
    if (exception)
        rule.erase(0, 1);
    std::vector<std::string> labels;
    std::istringstream parts(rule);
    for (std::string label; std::getline(parts, label, '.');)
        labels.push_back(label);
    if (labels.empty() || rule.back() == '.')
        return std::nullopt;
    std::string key = exception ? "!" : "";
    for (std::size_t i = labels.size(); i-- > 0;) {
        std::string label = labels[i];
        for (char& c : label)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (label.empty() || (label == "*" && (i != 0 || exception)))
            return std::nullopt;
        if (label.compare(0, 4, "xn--") == 0) {
            const std::optional<std::u32string> decoded = DecodePunycode(std::string_view(label).substr(4));
            if (!decoded)
                return std::nullopt;
            label = EncodeUtf8(*decoded);
        }
        const std::optional<std::u32string> characters = DecodeUtf8(label);
        if (!characters)
            return std::nullopt;
        for (const char32_t c : *characters)
            if (c <= 0x20 || c == 0x7F || (c >= 0x80 && std::towlower(static_cast<wint_t>(c)) != static_cast<wint_t>(c)) ||
                (c == '*' && label != "*"))
                return std::nullopt;
        key += (i + 1 == labels.size() ? "" : ".") + label;
    }
    if (key.size() > 255)
        return std::nullopt;
    return key;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: site-table-tool LIST OUT-TABLE OUT-SOURCE\n");
        return 2;
    }
    if (!std::setlocale(LC_ALL, "C.UTF-8") || std::towlower(0xC0) != 0xE0) {
        std::fprintf(stderr, "site-table-tool: the C.UTF-8 locale is missing (Debian's libc-bin has it)\n");
        return 1;
    }
    std::ifstream list(argv[1], std::ios::binary);
    if (!list) {
        std::fprintf(stderr, "site-table-tool: cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<std::string> keys;
    int lineNumber = 0;
    for (std::string line; std::getline(list, line);) {
        ++lineNumber;
        std::istringstream words(line);
        std::string rule;
        // A rule is the line's first word; comments start with "//".
        if (!(words >> rule) || rule.compare(0, 2, "//") == 0)
            continue;
        const std::optional<std::string> key = RuleKey(rule);
        if (!key) {
            std::fprintf(stderr, "site-table-tool: %s, line %d: not a rule: %s\n", argv[1], lineNumber, rule.c_str());
            return 1;
        }
        keys.insert(*key);
    }
    if (keys.empty()) {
        std::fprintf(stderr, "site-table-tool: %s holds no rule\n", argv[1]);
        return 1;
    }
    const std::string table = WriteSiteTable({keys.begin(), keys.end()}, LowerCaseRuns());
    std::string listName = argv[1];
    listName = listName.substr(listName.find_last_of('/') + 1);
    if (!WriteBinaryFile(argv[2], table) ||
        !WriteBinaryFile(argv[3], TableSource(table, "site/built_in_site_table.h", "kBuiltInSiteTable",
                                              "by site-table-tool from " + listName))) {
        std::fprintf(stderr, "site-table-tool: cannot write %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    return 0;
}
