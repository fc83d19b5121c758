#include "knownsites/known_sites.h"

#include "site/site_text.h"
#include "site/table_bytes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

// The format, integers little-endian:
//   "MWKS" and a format byte, 1
//   u32 domain count, then each domain: u8 length, its bytes; in strictly
//     ascending byte order (the other parts name domains by their index)
//   u32 rule count, then each rule: u16 domain, u8 flags (1: for the exact
//     domain only), u16 length, the rules text; domains ascending
//   u32 change-password count, then each: u16 domain, u16 length, the
//     address; domains ascending
//   u32 group count, then each group of sites that share accounts: u16
//     count, its domains (a shared group's, or a from and to group's both
//     lists: a from site's account is the to sites', so all are one account)
namespace {

constexpr char kMagic[] = {'M', 'W', 'K', 'S', 1};
constexpr std::uint32_t kExactDomainOnly = 1;
constexpr std::size_t kMaxCount = 0xFFFF;

// The name without its first label, or "" when it has one label.
std::string_view Parent(std::string_view name)
{
    const std::size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool IsParentOrSelf(std::string_view parent, std::string_view name)
{
    for (; !name.empty(); name = Parent(name))
        if (name == parent)
            return true;
    return false;
}

bool IsHostName(std::string_view name)
{
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.back() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

bool ReadIndices(TableBytesReader& reader, std::size_t domainCount, std::vector<std::uint32_t>& indices)
{
    std::uint32_t count = 0;
    if (!reader.Number(2, count) || count == 0 || count > reader.Left() / 2)
        return false;
    indices.resize(count);
    for (std::uint32_t& index : indices)
        if (!reader.Number(2, index) || index >= domainCount)
            return false;
    return true;
}

} // namespace

bool KnownSites::Read(const unsigned char* bytes, std::size_t length)
{
    if (ReadUnchecked(bytes, length))
        return true;
    *this = KnownSites();
    return false;
}

bool KnownSites::ReadUnchecked(const unsigned char* bytes, std::size_t length)
{
    *this = KnownSites();
    TableBytesReader reader(bytes, length);
    const unsigned char* at = nullptr;
    if (!reader.Take(sizeof kMagic, at) || std::memcmp(at, kMagic, sizeof kMagic) != 0)
        return false;

    std::uint32_t count = 0;
    // Each entry takes two bytes at least: a count past that is a cut table.
    if (!reader.Number(4, count) || count > reader.Left() / 2)
        return false;
    m_domains.resize(count);
    for (std::string& domain : m_domains) {
        if (!reader.Text(1, domain) || domain.empty() || (&domain != &m_domains.front() && !((&domain)[-1] < domain)))
            return false;
    }

    if (!reader.Number(4, count) || count > reader.Left() / 5)
        return false;
    m_rules.resize(count);
    for (Rule& rule : m_rules) {
        std::uint32_t flags = 0;
        if (!reader.Number(2, rule.domain) || rule.domain >= m_domains.size() || !reader.Number(1, flags) ||
            (flags & ~kExactDomainOnly) != 0 || !reader.Text(2, rule.rules) ||
            (&rule != &m_rules.front() && (&rule)[-1].domain >= rule.domain))
            return false;
        rule.exactDomainOnly = flags & kExactDomainOnly;
    }

    if (!reader.Number(4, count) || count > reader.Left() / 4)
        return false;
    m_changePassword.resize(count);
    for (ChangePassword& page : m_changePassword) {
        if (!reader.Number(2, page.domain) || page.domain >= m_domains.size() || !reader.Text(2, page.address) ||
            page.address.empty() || (&page != &m_changePassword.front() && (&page)[-1].domain >= page.domain))
            return false;
    }

    if (!reader.Number(4, count) || count > reader.Left() / 4)
        return false;
    m_groups.resize(count);
    for (std::vector<std::uint32_t>& group : m_groups)
        if (!ReadIndices(reader, m_domains.size(), group))
            return false;
    return reader.AtEnd();
}

std::optional<std::uint32_t> KnownSites::IndexOf(std::string_view domain) const
{
    const auto found = std::lower_bound(m_domains.begin(), m_domains.end(), domain);
    if (found == m_domains.end() || *found != domain)
        return std::nullopt;
    return static_cast<std::uint32_t>(found - m_domains.begin());
}

const KnownSites::Rule* KnownSites::RuleOf(std::uint32_t domain) const
{
    const auto found = std::lower_bound(m_rules.begin(), m_rules.end(), domain,
                                        [](const Rule& rule, std::uint32_t index) { return rule.domain < index; });
    return found != m_rules.end() && found->domain == domain ? &*found : nullptr;
}

std::optional<KnownRule> KnownSites::RuleOfNameOrParent(std::string_view name) const
{
    for (std::string_view candidate = name; !candidate.empty(); candidate = Parent(candidate)) {
        const std::optional<std::uint32_t> index = IndexOf(candidate);
        const Rule* rule = index ? RuleOf(*index) : nullptr;
        if (rule && (candidate == name || !rule->exactDomainOnly))
            return KnownRule{m_domains[rule->domain], rule->rules};
    }
    return std::nullopt;
}

std::optional<KnownRule> KnownSites::RulesFor(std::string_view host, std::string_view siteText) const
{
    if (std::optional<KnownRule> rule = RuleOfNameOrParent(host))
        return rule;
    if (IsParentOrSelf(siteText, host))
        return std::nullopt;
    return RuleOfNameOrParent(siteText);
}

std::vector<std::string> KnownSites::SharingAccountsWith(std::string_view site) const
{
    for (std::string_view candidate = site; !candidate.empty(); candidate = Parent(candidate)) {
        const std::optional<std::uint32_t> index = IndexOf(candidate);
        if (!index)
            continue;
        std::vector<std::uint32_t> others;
        for (const std::vector<std::uint32_t>& group : m_groups) {
            if (std::find(group.begin(), group.end(), *index) == group.end())
                continue;
            for (const std::uint32_t member : group)
                if (member != *index && std::find(others.begin(), others.end(), member) == others.end())
                    others.push_back(member);
        }
        if (others.empty())
            continue;
        std::vector<std::string> names;
        for (const std::uint32_t other : others)
            names.push_back(m_domains[other]);
        return names;
    }
    return {};
}

std::optional<std::string> KnownSites::ChangePasswordAddress(std::string_view site) const
{
    for (std::string_view candidate = site; !candidate.empty(); candidate = Parent(candidate)) {
        const std::optional<std::uint32_t> index = IndexOf(candidate);
        if (!index)
            continue;
        const auto found = std::lower_bound(
            m_changePassword.begin(), m_changePassword.end(), *index,
            [](const ChangePassword& page, std::uint32_t domain) { return page.domain < domain; });
        if (found != m_changePassword.end() && found->domain == *index)
            return found->address;
    }
    return std::nullopt;
}

std::vector<std::string> WellKnownSiteTexts(const KnownSites& known, const SiteTable& table)
{
    std::set<std::string> texts;
    for (const std::string& domain : known.Domains()) {
        SiteTextResult site = SiteText(domain, table);
        if (site.error == SiteTextError::None)
            texts.insert(std::move(site.text));
    }
    return {texts.begin(), texts.end()};
}

std::optional<std::string> WriteKnownSites(const KnownSitesData& data)
{
    std::set<std::string> named;
    for (const KnownSitesData::Rule& rule : data.rules)
        named.insert(rule.domain);
    for (const KnownSitesData::ChangePassword& page : data.changePassword)
        named.insert(page.domain);
    for (const KnownSitesData::Group& group : data.groups)
        for (const auto* members : {&group.shared, &group.from, &group.to})
            named.insert(members->begin(), members->end());
    if (named.size() > kMaxCount ||
        !std::all_of(named.begin(), named.end(), [](const std::string& name) { return IsHostName(name); }))
        return std::nullopt;
    std::map<std::string, std::uint32_t> indices;
    for (const std::string& name : named)
        indices.emplace(name, static_cast<std::uint32_t>(indices.size()));

    std::string bytes(kMagic, sizeof kMagic);
    AppendTableNumber(bytes, static_cast<std::uint32_t>(named.size()), 4);
    for (const std::string& name : named) {
        AppendTableNumber(bytes, static_cast<std::uint32_t>(name.size()), 1);
        bytes += name;
    }

    const auto appendText = [&bytes](const std::string& text) {
        if (text.size() > kMaxCount)
            return false;
        AppendTableNumber(bytes, static_cast<std::uint32_t>(text.size()), 2);
        bytes += text;
        return true;
    };
    std::map<std::uint32_t, const KnownSitesData::Rule*> rules;
    for (const KnownSitesData::Rule& rule : data.rules)
        if (!rules.emplace(indices.at(rule.domain), &rule).second)
            return std::nullopt;
    AppendTableNumber(bytes, static_cast<std::uint32_t>(rules.size()), 4);
    for (const auto& [index, rule] : rules) {
        AppendTableNumber(bytes, index, 2);
        AppendTableNumber(bytes, rule->exactDomainOnly ? kExactDomainOnly : 0, 1);
        if (!appendText(rule->rules))
            return std::nullopt;
    }

    std::map<std::uint32_t, const std::string*> pages;
    for (const KnownSitesData::ChangePassword& page : data.changePassword)
        if (page.address.empty() || !pages.emplace(indices.at(page.domain), &page.address).second)
            return std::nullopt;
    AppendTableNumber(bytes, static_cast<std::uint32_t>(pages.size()), 4);
    for (const auto& [index, address] : pages) {
        AppendTableNumber(bytes, index, 2);
        if (!appendText(*address))
            return std::nullopt;
    }

    AppendTableNumber(bytes, static_cast<std::uint32_t>(data.groups.size()), 4);
    for (const KnownSitesData::Group& group : data.groups) {
        const bool shared = !group.shared.empty();
        if (shared == (!group.from.empty() || !group.to.empty()) || (!shared && (group.from.empty() || group.to.empty())))
            return std::nullopt;
        std::vector<std::string> members = group.shared;
        members.insert(members.end(), group.from.begin(), group.from.end());
        members.insert(members.end(), group.to.begin(), group.to.end());
        if (members.size() > kMaxCount || std::set<std::string>(members.begin(), members.end()).size() != members.size())
            return std::nullopt;
        AppendTableNumber(bytes, static_cast<std::uint32_t>(members.size()), 2);
        for (const std::string& member : members)
            AppendTableNumber(bytes, indices.at(member), 2);
    }
    return bytes;
}
