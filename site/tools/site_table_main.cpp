// site-table-tool LIST IDNA-MAPPING SCRIPTS UNICODE-DATA OUT-TABLE OUT-SOURCE
//
// Writes the site's table (site/site_table.h): the rules of the Public
// Suffix List LIST (public_suffix_list.dat: both its sections, every rule),
// the international names' mapping IDNA-MAPPING (UTS 46's table as
// idna-mapping/mappingTable.json holds it), and from Unicode's SCRIPTS
// (Scripts.txt) and UNICODE-DATA (UnicodeData.txt) the characters' scripts
// and the viramas: the table's bytes to OUT-TABLE, for the WebAssembly
// engine, and the same bytes as a C++ array to OUT-SOURCE, for the native
// build.
#include "site/punycode.h"
#include "site/site_table.h"
#include "site/utf8.h"
#include "site/tools/json_value.h"
#include "site/tools/table_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char32_t kCodePoints = 0x110000;

// Thrown with what is wrong with an input file, and where.
struct InputError {
    std::string what;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw InputError{"cannot be read"};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A code point of the mapping table: a number up to U+10FFFF.
char32_t CodePointOf(const JsonValue& value)
{
    if (value.kind != JsonValue::Kind::Number || value.number < 0 || value.number >= kCodePoints)
        throw InputError{"an entry's code point is no number up to 0x10FFFF"};
    return static_cast<char32_t>(value.number);
}

// What the mapping does with every code point: the table's entries
// ([code point or [first, last], status, mapping?], status 1 mapped, 2
// valid, 3 disallowed, 6 deviation, 7 ignored) cover each exactly once.
// A deviation is valid: the URL Standard's mapping is the nontransitional
// one.
std::vector<HostMappingRun> MappingRuns(const std::string& text)
{
    std::string error;
    const std::optional<JsonValue> table = ParseJson(text, error);
    if (!table)
        throw InputError{"is no JSON: " + error};
    if (table->kind != JsonValue::Kind::Array)
        throw InputError{"is no array of entries"};
    enum : std::uint8_t { kUnset, kValid, kIgnored, kDisallowed, kMapped };
    std::vector<std::uint8_t> status(kCodePoints, kUnset);
    std::vector<std::u32string> mappedTo(kCodePoints);
    for (const JsonValue& entry : table->array) {
        if (entry.kind != JsonValue::Kind::Array || entry.array.size() < 2 || entry.array.size() > 3 ||
            entry.array[1].kind != JsonValue::Kind::Number)
            throw InputError{"an entry is no [code points, status, mapping?]"};
        const JsonValue& range = entry.array[0];
        const bool isRange = range.kind == JsonValue::Kind::Array;
        if (isRange && range.array.size() != 2)
            throw InputError{"an entry's range is no [first, last]"};
        const char32_t first = CodePointOf(isRange ? range.array[0] : range);
        const char32_t last = CodePointOf(isRange ? range.array[1] : range);
        const long long given = entry.array[1].number;
        std::uint8_t meaning = kUnset;
        switch (given) {
        case 1:
            meaning = kMapped;
            break;
        case 2:
        case 6:
            meaning = kValid;
            break;
        case 3:
            meaning = kDisallowed;
            break;
        case 7:
            meaning = kIgnored;
            break;
        default:
            throw InputError{"an entry has the unknown status " + std::to_string(given)};
        }
        std::u32string mapping;
        if (meaning == kMapped) {
            const std::optional<std::u32string> decoded =
                entry.array.size() == 3 && entry.array[2].kind == JsonValue::Kind::String
                    ? DecodeUtf8(entry.array[2].string)
                    : std::nullopt;
            if (!decoded || decoded->empty())
                throw InputError{"a mapped entry has no mapping"};
            mapping = *decoded;
        }
        if (first > last)
            throw InputError{"an entry's range runs backwards"};
        for (char32_t c = first; c <= last; ++c) {
            if (status[c] != kUnset)
                throw InputError{"an entry covers a code point covered before"};
            status[c] = meaning;
            mappedTo[c] = mapping;
        }
    }
    if (std::find(status.begin(), status.end(), kUnset) != status.end())
        throw InputError{"leaves code points uncovered"};

    std::vector<HostMappingRun> runs;
    for (char32_t c = 0; c < kCodePoints; ++c) {
        if (status[c] == kValid)
            continue;
        HostMappingRun* run = runs.empty() ? nullptr : &runs.back();
        const bool follows = run && run->last + 1 == c;
        if (status[c] == kIgnored || status[c] == kDisallowed) {
            const HostMapping kind = status[c] == kIgnored ? HostMapping::Ignored : HostMapping::Disallowed;
            if (follows && run->kind == kind)
                run->last = c;
            else
                runs.push_back({c, c, kind, 1, 0, {}});
            continue;
        }
        const std::u32string& to = mappedTo[c];
        if (to.size() == 1) {
            const std::int32_t difference = static_cast<std::int32_t>(to[0]) - static_cast<std::int32_t>(c);
            // Two apart, the character between valid: a run of every other one.
            const bool skipsOne = run && run->last + 2 == c && status[c - 1] == kValid;
            if (run && run->kind == HostMapping::ByDifference && run->difference == difference &&
                ((follows && run->step == 1) || (skipsOne && (run->step == 2 || run->first == run->last)))) {
                run->step = follows ? 1 : 2;
                run->last = c;
                continue;
            }
            runs.push_back({c, c, HostMapping::ByDifference, 1, difference, {}});
            continue;
        }
        if (follows && run->kind == HostMapping::ToText && run->text == to)
            run->last = c;
        else
            runs.push_back({c, c, HostMapping::ToText, 1, 0, to});
    }
    return runs;
}

// The code points of a Unicode data file's first field: "0041" or "0041..005A".
std::pair<char32_t, char32_t> RangeField(std::string_view field)
{
    const auto number = [](std::string_view digits) {
        std::uint32_t value = 0;
        const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (problem != std::errc() || end != digits.data() + digits.size() || digits.empty() || value >= kCodePoints)
            throw InputError{"a line's code points are no hex numbers up to 10FFFF"};
        return static_cast<char32_t>(value);
    };
    const std::size_t dots = field.find("..");
    if (dots == std::string_view::npos)
        return {number(field), number(field)};
    return {number(field.substr(0, dots)), number(field.substr(dots + 2))};
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// Scripts.txt: "0041..005A    ; Latin # ...". The scripts' names in byte
// order, each run of one script merged with the run next to it.
void ReadScripts(const std::string& text, SiteTableData& data)
{
    std::vector<std::pair<std::pair<char32_t, char32_t>, std::string>> lines;
    std::istringstream file(text);
    for (std::string line; std::getline(file, line);) {
        const std::string_view content = Trimmed(std::string_view(line).substr(0, line.find('#')));
        if (content.empty())
            continue;
        const std::size_t semicolon = content.find(';');
        if (semicolon == std::string_view::npos)
            throw InputError{"a line without its script: " + line};
        const std::string name(Trimmed(content.substr(semicolon + 1)));
        if (name.empty())
            throw InputError{"a line without its script: " + line};
        lines.push_back({RangeField(Trimmed(content.substr(0, semicolon))), name});
    }
    std::sort(lines.begin(), lines.end());
    std::map<std::string, std::uint8_t> indices;
    for (const auto& line : lines)
        indices.emplace(line.second, 0);
    for (auto& [name, index] : indices) {
        index = static_cast<std::uint8_t>(data.scriptNames.size());
        data.scriptNames.push_back(name);
    }
    for (const auto& [range, name] : lines) {
        const std::uint8_t script = indices.at(name);
        if (!data.scripts.empty() && data.scripts.back().script == script && data.scripts.back().last + 1 == range.first)
            data.scripts.back().last = range.second;
        else
            data.scripts.push_back({range.first, range.second, script});
    }
}

// UnicodeData.txt: the characters of canonical combining class 9, Virama.
std::vector<char32_t> Viramas(const std::string& text)
{
    std::vector<char32_t> viramas;
    std::istringstream file(text);
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ';');)
            fields.push_back(field);
        if (fields.size() < 4)
            continue;
        if (fields[3] == "9")
            viramas.push_back(RangeField(fields[0]).first);
    }
    if (viramas.empty())
        throw InputError{"names no virama"};
    return viramas;
}

// A rule's key (site/site_table.h), or nothing when the rule is malformed.
std::optional<std::string> RuleKey(std::string rule, const SiteTable& table)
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
            if (c <= 0x20 || c == 0x7F || (c >= 0x80 && !table.IsValid(c)) ||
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
    if (argc != 7) {
        std::fprintf(stderr, "usage: site-table-tool LIST IDNA-MAPPING SCRIPTS UNICODE-DATA OUT-TABLE OUT-SOURCE\n");
        return 2;
    }
    SiteTableData data;
    std::string current;
    try {
        current = argv[2];
        data.mapping = MappingRuns(ReadFile(current));
        current = argv[3];
        ReadScripts(ReadFile(current), data);
        current = argv[4];
        data.viramas = Viramas(ReadFile(current));
    } catch (const InputError& error) {
        std::fprintf(stderr, "site-table-tool: %s %s\n", current.c_str(), error.what.c_str());
        return 1;
    }
    // The rules' labels are checked against the mapping: each character one
    // that a host keeps as it is.
    std::optional<std::string> withoutRules = WriteSiteTable(data);
    SiteTable mapping;
    if (!withoutRules ||
        !mapping.Read(reinterpret_cast<const unsigned char*>(withoutRules->data()), withoutRules->size())) {
        std::fprintf(stderr, "site-table-tool: the mapping and the scripts make no table\n");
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
        const std::optional<std::string> key = RuleKey(rule, mapping);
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
    data.keys.assign(keys.begin(), keys.end());
    const std::optional<std::string> table = WriteSiteTable(data);
    std::string listName = argv[1];
    listName = listName.substr(listName.find_last_of('/') + 1);
    if (!table) {
        std::fprintf(stderr, "site-table-tool: the data make no table\n");
        return 1;
    }
    if (!WriteBinaryFile(argv[5], *table) ||
        !WriteBinaryFile(argv[6], TableSource(*table, "site/built_in_site_table.h", "kBuiltInSiteTable",
                                              "by site-table-tool from " + listName + ", the IDNA mapping and Unicode's scripts"))) {
        std::fprintf(stderr, "site-table-tool: cannot write %s or %s\n", argv[5], argv[6]);
        return 1;
    }
    return 0;
}
