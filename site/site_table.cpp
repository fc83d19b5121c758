#include "site/site_table.h"

#include "site/table_bytes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMagic[] = {'M', 'W', 'S', 'T', 1};

// Whether every code point from `first` to `last` is a Unicode scalar value.
bool AllScalarValues(std::int64_t first, std::int64_t last)
{
    return first >= 0 && last <= 0x10FFFF && (last < 0xD800 || first > 0xDFFF);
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

    std::uint32_t runCount = 0;
    if (!reader.Number(4, runCount) || runCount > reader.Left() / 10)
        return false;
    for (std::uint32_t i = 0; i < runCount; ++i) {
        std::uint32_t first = 0, count = 0, step = 0, delta = 0;
        if (!reader.Number(3, first) || !reader.Number(2, count) || !reader.Number(1, step) ||
            !reader.Number(4, delta) || count == 0 || (step != 1 && step != 2))
            return false;
        const std::int64_t signedDelta = static_cast<std::int32_t>(delta);
        const std::int64_t last = std::int64_t{first} + std::int64_t{count - 1} * step;
        if (!AllScalarValues(first, last) || !AllScalarValues(first + signedDelta, last + signedDelta) ||
            (!m_caseRuns.empty() && first <= m_caseRuns.back().last))
            return false;
        m_caseRuns.push_back({first, static_cast<char32_t>(last), step, static_cast<std::int32_t>(signedDelta)});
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

char32_t SiteTable::Lower(char32_t c) const
{
    const auto run = std::upper_bound(m_caseRuns.begin(), m_caseRuns.end(), c,
                                      [](char32_t value, const CaseRun& r) { return value < r.first; });
    if (run == m_caseRuns.begin())
        return c;
    const CaseRun& r = *(run - 1);
    if (c > r.last || (c - r.first) % r.step != 0)
        return c;
    return static_cast<char32_t>(static_cast<std::int64_t>(c) + r.delta);
}

std::string WriteSiteTable(std::vector<std::string> keys, const std::vector<LowerCaseRun>& runs)
{
    std::sort(keys.begin(), keys.end());
    std::string bytes(kMagic, sizeof kMagic);
    AppendTableNumber(bytes, static_cast<std::uint32_t>(keys.size()), 4);
    std::string_view previous;
    for (const std::string& key : keys) {
        std::size_t shared = 0;
        while (shared < previous.size() && shared < key.size() && shared < 255 && previous[shared] == key[shared])
            ++shared;
        AppendTableNumber(bytes, static_cast<std::uint32_t>(shared), 1);
        AppendTableNumber(bytes, static_cast<std::uint32_t>(key.size() - shared), 1);
        bytes.append(key, shared);
        previous = key;
    }
    AppendTableNumber(bytes, static_cast<std::uint32_t>(runs.size()), 4);
    for (const LowerCaseRun& run : runs) {
        AppendTableNumber(bytes, run.first, 3);
        AppendTableNumber(bytes, run.count, 2);
        AppendTableNumber(bytes, run.step, 1);
        AppendTableNumber(bytes, static_cast<std::uint32_t>(run.delta), 4);
    }
    return bytes;
}
