#include "site/site_table.h"

#include "site/table_bytes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[] = {'M', 'W', 'S', 'T', 2};
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsScalarValue(std::int64_t c)
{
    return c >= 0 && c <= kLastCodePoint && (c < 0xD800 || c > 0xDFFF);
}

// Whether every code point from `first` to `last` is a Unicode scalar value.
bool AllScalarValues(std::int64_t first, std::int64_t last)
{
    return IsScalarValue(first) && IsScalarValue(last) && (last < 0xD800 || first > 0xDFFF);
}

// A run's first and last code point, the last no smaller, after `previous`
// (the last of the run before; -1 for none).
bool ReadRange(TableBytesReader& reader, std::int64_t previous, char32_t& first, char32_t& last)
{
    std::uint32_t from = 0, to = 0;
    if (!reader.Number(3, from) || !reader.Number(3, to) || from > to || to > kLastCodePoint || from <= previous)
        return false;
    first = from;
    last = to;
    return true;
}

void AppendRange(std::string& bytes, char32_t first, char32_t last)
{
    AppendTableNumber(bytes, first, 3);
    AppendTableNumber(bytes, last, 3);
}

template <typename Run>
const Run* FindRun(const std::vector<Run>& runs, char32_t c)
{
    const auto after = std::upper_bound(runs.begin(), runs.end(), c, [](char32_t value, const Run& run) { return value < run.first; });
    if (after == runs.begin() || c > (after - 1)->last)
        return nullptr;
    return &*(after - 1);
}

} // namespace

bool SiteTable::Read(const unsigned char* bytes, std::size_t length)
{
    if (ReadUnchecked(bytes, length))
        return true;
    *this = SiteTable();
    return false;
}

bool SiteTable::ReadUnchecked(const unsigned char* bytes, std::size_t length)
{
    *this = SiteTable();
    TableBytesReader reader(bytes, length);
    const unsigned char* at = nullptr;
    if (!reader.Take(sizeof kMagic, at) || std::memcmp(at, kMagic, sizeof kMagic) != 0)
        return false;

    std::uint32_t ruleCount = 0;
    // Each key takes two bytes at least: a count past that is a cut table.
    if (!reader.Number(4, ruleCount) || ruleCount > reader.Left() / 2)
        return false;
    m_keyEnds.reserve(ruleCount);
    m_keys.reserve(length * 2); // about what the front-coded keys take written out
    std::string key;
    for (std::uint32_t i = 0; i < ruleCount; ++i) {
        std::uint32_t shared = 0, rest = 0;
        if (!reader.Number(1, shared) || !reader.Number(1, rest) || shared > key.size() ||
            shared + rest == 0 || !reader.Take(rest, at))
            return false;
        // Past their shared start, the key must sort after the one before.
        const std::string_view added(reinterpret_cast<const char*>(at), rest);
        if (i > 0 && !(std::string_view(key).substr(shared) < added))
            return false;
        key.resize(shared);
        key += added;
        m_keys += key;
        m_keyEnds.push_back(static_cast<std::uint32_t>(m_keys.size()));
        m_maxRuleLabels = std::max<std::size_t>(m_maxRuleLabels, std::count(key.begin(), key.end(), '.') + 1);
    }

    std::uint32_t count = 0;
    // Each run takes 7 bytes at least.
    if (!reader.Number(4, count) || count > reader.Left() / 7)
        return false;
    m_mapping.reserve(count);
    std::int64_t previous = -1;
    for (std::uint32_t i = 0; i < count; ++i) {
        MappingRun run{};
        std::uint32_t kind = 0;
        if (!ReadRange(reader, previous, run.first, run.last) || !reader.Number(1, kind) ||
            kind > static_cast<std::uint32_t>(HostMapping::ToText))
            return false;
        previous = run.last;
        run.kind = static_cast<HostMapping>(kind);
        run.step = 1;
        if (run.kind == HostMapping::ByDifference) {
            std::uint32_t difference = 0;
            if (!reader.Number(1, run.step) || (run.step != 1 && run.step != 2) || !reader.Number(4, difference))
                return false;
            run.difference = static_cast<std::int32_t>(difference);
            const std::int64_t lastMapped = run.first + (run.last - run.first) / run.step * run.step;
            if (!AllScalarValues(std::int64_t{run.first} + run.difference, lastMapped + run.difference))
                return false;
        } else if (run.kind == HostMapping::ToText) {
            std::uint32_t textLength = 0;
            if (!reader.Number(1, textLength))
                return false;
            run.textStart = static_cast<std::uint32_t>(m_mappedTexts.size());
            run.textLength = textLength;
            for (std::uint32_t j = 0; j < textLength; ++j) {
                std::uint32_t c = 0;
                if (!reader.Number(3, c) || !IsScalarValue(c))
                    return false;
                m_mappedTexts += static_cast<char32_t>(c);
            }
        }
        m_mapping.push_back(run);
    }

    if (!reader.Number(4, count) || count > reader.Left() / 3)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t c = 0;
        if (!reader.Number(3, c) || !IsScalarValue(c) || (!m_viramas.empty() && c <= m_viramas.back()))
            return false;
        m_viramas.push_back(c);
    }

    if (!reader.Number(1, count))
        return false;
    m_scriptNames.resize(count);
    for (std::string& name : m_scriptNames)
        if (!reader.Text(1, name) || name.empty())
            return false;
    if (!reader.Number(4, count) || count > reader.Left() / 7)
        return false;
    previous = -1;
    for (std::uint32_t i = 0; i < count; ++i) {
        ScriptRun run{};
        std::uint32_t script = 0;
        if (!ReadRange(reader, previous, run.first, run.last) || !reader.Number(1, script) || script >= m_scriptNames.size())
            return false;
        previous = run.last;
        run.script = static_cast<std::uint8_t>(script);
        m_scripts.push_back(run);
    }
    return reader.AtEnd();
}

std::string_view SiteTable::Key(std::size_t index) const
{
    const std::uint32_t start = index == 0 ? 0 : m_keyEnds[index - 1];
    return std::string_view(m_keys).substr(start, m_keyEnds[index] - start);
}

bool SiteTable::HasRule(std::string_view key) const
{
    std::size_t low = 0, high = m_keyEnds.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view found = Key(middle);
        if (found == key)
            return true;
        if (found < key)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

bool SiteTable::HasRuleStartingWith(std::string_view prefix) const
{
    std::size_t low = 0, high = m_keyEnds.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Key(middle) < prefix)
            low = middle + 1;
        else
            high = middle;
    }
    return low < m_keyEnds.size() && Key(low).substr(0, prefix.size()) == prefix;
}

const SiteTable::MappingRun* SiteTable::RunOf(char32_t c) const
{
    const MappingRun* run = FindRun(m_mapping, c);
    if (run && run->kind == HostMapping::ByDifference && (c - run->first) % run->step != 0)
        return nullptr;
    return run;
}

bool SiteTable::Map(char32_t c, std::u32string& mapped) const
{
    const MappingRun* run = RunOf(c);
    if (!run) {
        mapped += c;
        return true;
    }
    switch (run->kind) {
    case HostMapping::Ignored:
        return true;
    case HostMapping::Disallowed:
        return false;
    case HostMapping::ByDifference:
        mapped += static_cast<char32_t>(static_cast<std::int64_t>(c) + run->difference);
        return true;
    case HostMapping::ToText:
        mapped.append(m_mappedTexts, run->textStart, run->textLength);
        return true;
    }
    return false;
}

bool SiteTable::IsValid(char32_t c) const
{
    return c <= kLastCodePoint && !RunOf(c);
}

bool SiteTable::IsVirama(char32_t c) const
{
    return std::binary_search(m_viramas.begin(), m_viramas.end(), c);
}

std::string_view SiteTable::ScriptOf(char32_t c) const
{
    const ScriptRun* run = FindRun(m_scripts, c);
    return run ? std::string_view(m_scriptNames[run->script]) : "Unknown";
}

std::optional<std::string> WriteSiteTable(SiteTableData data)
{
    std::sort(data.keys.begin(), data.keys.end());
    std::string bytes(kMagic, sizeof kMagic);
    AppendTableNumber(bytes, static_cast<std::uint32_t>(data.keys.size()), 4);
    std::string_view previous;
    for (const std::string& key : data.keys) {
        if (key.empty() || key.size() > 255 || key == previous)
            return std::nullopt;
        std::size_t shared = 0;
        while (shared < previous.size() && shared < key.size() && shared < 255 && previous[shared] == key[shared])
            ++shared;
        AppendTableNumber(bytes, static_cast<std::uint32_t>(shared), 1);
        AppendTableNumber(bytes, static_cast<std::uint32_t>(key.size() - shared), 1);
        bytes.append(key, shared);
        previous = key;
    }

    AppendTableNumber(bytes, static_cast<std::uint32_t>(data.mapping.size()), 4);
    for (const HostMappingRun& run : data.mapping) {
        AppendRange(bytes, run.first, run.last);
        AppendTableNumber(bytes, static_cast<std::uint32_t>(run.kind), 1);
        if (run.kind == HostMapping::ByDifference) {
            AppendTableNumber(bytes, run.step, 1);
            AppendTableNumber(bytes, static_cast<std::uint32_t>(run.difference), 4);
        } else if (run.kind == HostMapping::ToText) {
            if (run.text.size() > 255)
                return std::nullopt;
            AppendTableNumber(bytes, static_cast<std::uint32_t>(run.text.size()), 1);
            for (const char32_t c : run.text)
                AppendTableNumber(bytes, c, 3);
        }
    }

    std::sort(data.viramas.begin(), data.viramas.end());
    AppendTableNumber(bytes, static_cast<std::uint32_t>(data.viramas.size()), 4);
    for (const char32_t c : data.viramas)
        AppendTableNumber(bytes, c, 3);

    if (data.scriptNames.size() > 255)
        return std::nullopt;
    AppendTableNumber(bytes, static_cast<std::uint32_t>(data.scriptNames.size()), 1);
    for (const std::string& name : data.scriptNames) {
        if (name.size() > 255)
            return std::nullopt;
        AppendTableNumber(bytes, static_cast<std::uint32_t>(name.size()), 1);
        bytes += name;
    }
    AppendTableNumber(bytes, static_cast<std::uint32_t>(data.scripts.size()), 4);
    for (const ScriptRun& run : data.scripts) {
        AppendRange(bytes, run.first, run.last);
        AppendTableNumber(bytes, run.script, 1);
    }
    // What the reader would refuse is no table.
    SiteTable check;
    if (!check.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        return std::nullopt;
    return bytes;
}
