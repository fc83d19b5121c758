#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the site's text needs besides code: the rules of the Public Suffix
// List, the international names' mapping (UTS 46, as the URL Standard's
// host parser uses it), the viramas (for the joiners' rule) and the scripts
// of the characters. Read from the bytes site-table-tool writes
// (WriteSiteTable), which the WebAssembly engine is given at run time and
// the native build compiles in.
//
// The format, integers little-endian, code points as u24:
//   "MWST" and a format byte, 2
//   u32 rule count, then each rule's key, keys in strictly ascending byte
//     order, each as u8 bytes shared with the key before, u8 bytes that
//     follow, those bytes
//   u32 mapping run count, then each run of characters that are not valid
//     as they are: first, last, u8 kind (0 ignored, 1 disallowed, 2 mapped
//     each by a difference, 3 mapped all to one text), for kind 2 a u8 step
//     (1 or 2: the characters between are valid) and an i32 difference, for
//     kind 3 a u8 count and that many code points; runs ascending, apart
//   u32 virama count, then the viramas ascending
//   u8 script count, then each script's name as u8 length and bytes; u32
//     script run count, then each run: first, last, u8 script; runs
//     ascending, apart (a character in none is of script "Unknown")
// A rule's key is its labels in reverse order joined by dots ("uk.co" for
// co.uk, "ck.*" for *.ck), with "!" before an exception rule's
// ("!ck.www" for !www.ck); labels are lower-case UTF-8, internationalized
// ones in their Unicode form.

// How the mapping takes a character that is not valid as it is.
enum class HostMapping : std::uint8_t { Ignored, Disallowed, ByDifference, ToText };

// A run of characters from `first` to `last` that the mapping takes alike:
// dropped, refused, each mapped to itself plus `difference` (every `step`th
// from `first` on; those between are valid), or each mapped to `text`.
struct HostMappingRun {
    char32_t first;
    char32_t last;
    HostMapping kind;
    std::uint32_t step = 1;
    std::int32_t difference = 0;
    std::u32string text;
};

struct ScriptRun {
    char32_t first;
    char32_t last;
    std::uint8_t script; // an index into the table's script names
};

// What WriteSiteTable writes: `keys` in any order, without duplicates, each
// at most 255 bytes; the runs ascending.
struct SiteTableData {
    std::vector<std::string> keys;
    std::vector<HostMappingRun> mapping;
    std::vector<char32_t> viramas;
    std::vector<std::string> scriptNames;
    std::vector<ScriptRun> scripts;
};

class SiteTable {
public:
    // Takes the table's bytes (copied); false, and the table empty, when
    // they are no table of this format or do not end where it ends.
    bool Read(const unsigned char* bytes, std::size_t length);

    bool HasRule(std::string_view key) const;
    // Whether some rule's key starts with `prefix` (or is it).
    bool HasRuleStartingWith(std::string_view prefix) const;
    // The most labels any rule has: no longer suffix can match one.
    std::size_t MaxRuleLabels() const { return m_maxRuleLabels; }
    std::size_t RuleCount() const { return m_keyEnds.size(); }

    // What the international names' mapping makes of `c`, appended to
    // `mapped`: `c` itself when it is valid (a deviation too: the
    // mapping is the nontransitional one), nothing when it is ignored, its
    // mapping when it is mapped. False, appending nothing, when it is
    // disallowed.
    bool Map(char32_t c, std::u32string& mapped) const;
    // Whether `c` is valid as it is: the mapping keeps it.
    bool IsValid(char32_t c) const;
    bool IsVirama(char32_t c) const;

    // The script of `c`, by its name in Unicode's Scripts.txt ("Latin",
    // "Cyrillic", "Common", "Inherited"; "Unknown" for a character of none).
    std::string_view ScriptOf(char32_t c) const;

private:
    struct MappingRun {
        char32_t first;
        char32_t last;
        HostMapping kind;
        std::uint32_t step;
        std::int32_t difference;
        std::uint32_t textStart; // in m_mappedTexts
        std::uint32_t textLength;
    };

    std::string_view Key(std::size_t index) const;
    bool ReadUnchecked(const unsigned char* bytes, std::size_t length);
    const MappingRun* RunOf(char32_t c) const;

    std::string m_keys;
    std::vector<std::uint32_t> m_keyEnds;
    std::size_t m_maxRuleLabels = 0;
    std::vector<MappingRun> m_mapping;
    std::u32string m_mappedTexts;
    std::vector<char32_t> m_viramas;
    std::vector<std::string> m_scriptNames;
    std::vector<ScriptRun> m_scripts;
};

// The bytes of a table; nothing when `data` cannot be one (a key longer
// than 255 bytes, runs out of order, a script index without its name).
std::optional<std::string> WriteSiteTable(SiteTableData data);
