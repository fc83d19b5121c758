#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the site's text needs besides code: the rules of the Public Suffix
// List, the international names' mapping (UTS 46, as the URL Standard's
// host parser uses it), the characters' properties that the normalization
// (NFC) and the rules of international labels read (combining class,
// bidirectional class, joining type, being a combining mark), the canonical
// decompositions, and the scripts of the characters. Read from the bytes
// site-table-tool writes (WriteSiteTable), which the WebAssembly engine is
// given at run time and the native build compiles in.
//
// The format, integers little-endian, code points as u24:
//   "MWST" and a format byte, 3
//   u32 rule count, then each rule's key, keys in strictly ascending byte
//     order, each as u8 bytes shared with the key before, u8 bytes that
//     follow, those bytes
//   u32 mapping run count, then each run of characters that are not valid
//     as they are: first, last, u8 kind (0 ignored, 1 disallowed, 2 mapped
//     each by a difference, 3 mapped all to one text), for kind 2 a u8 step
//     (1 or 2: the characters between are valid) and an i32 difference, for
//     kind 3 a u8 count and that many code points, kind 4 (valid in the
//     mapping, but newer than the Unicode data of the properties) nothing
//     more; runs ascending, apart
//   u32 property run count, then each run of characters alike: first,
//     last, u8 combining class, u8 bits: 0-3 the bidirectional class
//     (BidiClass), 4-6 the joining type (JoiningType), 7 a combining mark;
//     runs ascending, apart (a character in none: class 0, L, U, no mark)
//   u32 decomposition count, then each character's canonical decomposition
//     (one level, as UnicodeData.txt gives it): the character, u8 form (1
//     to one character, 2 to two that compose back, 3 to two that do not:
//     a composition exclusion), then the one or two; characters ascending
//   u8 script count, then each script's name as u8 length and bytes; u32
//     script run count, then each run: first, last, u8 script; runs
//     ascending, apart (a character in none is of script "Unknown")
// A rule's key is its labels in reverse order joined by dots ("uk.co" for
// co.uk, "ck.*" for *.ck), with "!" before an exception rule's
// ("!ck.www" for !www.ck); labels are lower-case UTF-8, internationalized
// ones in their Unicode form.

// How the mapping takes a character that is not valid as it is. A
// character newer than the table's Unicode data (which the mapping, of a
// later Unicode version, keeps) cannot be normalized or checked as the
// browsers do, and is refused for that reason of its own.
enum class HostMapping : std::uint8_t { Ignored, Disallowed, ByDifference, ToText, NewerThanData };

// The bidirectional classes (Bidi_Class) the bidirectional rule of
// international names tells apart; Other stands for those it allows in no
// label (B, S, WS, the embeddings, overrides and isolates).
enum class BidiClass : std::uint8_t { L, R, AL, AN, EN, ES, CS, ET, ON, BN, NSM, Other };

// The joining types (Joining_Type) of Arabic shaping: U non-joining, L left,
// D dual, R right, T transparent, C join-causing.
enum class JoiningType : std::uint8_t { U, L, D, R, T, C };

struct CharacterProperties {
    std::uint8_t combiningClass = 0;
    BidiClass bidi = BidiClass::L;
    JoiningType joining = JoiningType::U;
    bool mark = false; // General_Category M: Mn, Mc or Me
};

// A run of characters with the same properties.
struct CharacterRun {
    char32_t first;
    char32_t last;
    CharacterProperties properties;
};

// A character's canonical decomposition, one level: one character or two.
struct CanonicalDecomposition {
    char32_t c;
    std::u32string to;
    bool composes = true; // false for a composition exclusion; a single character never composes
};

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
    std::vector<CharacterRun> characters;
    std::vector<CanonicalDecomposition> decompositions;
    std::vector<std::string> scriptNames;
    std::vector<ScriptRun> scripts;
};

class SiteTable {
public:
    // The combining class of a virama (Canonical_Combining_Class 9).
    static constexpr std::uint8_t kViramaClass = 9;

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
    // disallowed or newer than the table's Unicode data.
    bool Map(char32_t c, std::u32string& mapped) const;
    // Whether `c` is valid as it is: the mapping keeps it.
    bool IsValid(char32_t c) const;
    // Whether the mapping keeps `c` (or maps it to a text holding a
    // character) that the table's Unicode data does not know yet.
    bool IsNewerThanData(char32_t c) const;

    CharacterProperties PropertiesOf(char32_t c) const;
    bool IsVirama(char32_t c) const { return PropertiesOf(c).combiningClass == kViramaClass; }
    // The canonical decomposition of `c`, one level; empty when it has none
    // (Hangul syllables are decomposed by their algorithm, not the table).
    std::u32string_view DecompositionOf(char32_t c) const;
    // The character `first` and `second` compose to, or nothing.
    std::optional<char32_t> CompositeOf(char32_t first, char32_t second) const;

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
    std::vector<CharacterRun> m_characters;
    struct Decomposed {
        char32_t c;
        std::uint32_t start; // in m_decomposed
        std::uint8_t length;
    };
    std::vector<Decomposed> m_decompositions;
    std::u32string m_decomposed;
    struct Composition {
        char32_t first;
        char32_t second;
        char32_t composite;
    };
    std::vector<Composition> m_compositions; // by first, then second
    std::vector<std::string> m_scriptNames;
    std::vector<ScriptRun> m_scripts;
};

// The bytes of a table; nothing when `data` cannot be one (a key longer
// than 255 bytes, runs out of order, a decomposition of no or three
// characters, a script index without its name).
std::optional<std::string> WriteSiteTable(SiteTableData data);
