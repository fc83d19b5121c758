#include "site/twins.h"

#include "derive/stripped_text.h"
#include "site/public_suffix.h"
#include "site/utf8.h"

#include <algorithm>

namespace {

std::string Joined(const std::vector<std::string>& labels)
{
    std::string name;
    for (const std::string& label : labels)
        name += (name.empty() ? "" : ".") + label;
    return name;
}

std::vector<std::string> Labels(std::string_view name)
{
    std::vector<std::string> labels(1);
    for (const char c : name) {
        if (c == '.')
            labels.emplace_back();
        else
            labels.back() += c;
    }
    return labels;
}

std::size_t Letters(const std::vector<std::string>& labels, std::size_t from)
{
    std::size_t count = 0;
    for (std::size_t i = from; i < labels.size(); ++i)
        count += DecodeUtf8(labels[i]).value_or(U"").size();
    return count;
}

// Finds the splits of `letters` (read from its end) into suffix labels
// that lead toward a rule of the table: `suffix` holds the labels found so
// far, last label first. For each split whose labels are a rule of the list
// and the public suffix of the name they make with the letters left as one
// label, calls `found` with that name's labels. Only the list's own names
// count: the default rule "*" would make any last label a suffix, and a
// wildcard any label before its suffix ("w.ww.ck" of "www.ck").
template <typename Found>
void SplitSuffixes(const std::u32string& letters, std::size_t end, std::vector<std::string>& suffix, const SiteTable& table,
                   const Found& found)
{
    if (suffix.size() >= table.MaxRuleLabels())
        return;
    std::string key;
    for (auto label = suffix.begin(); label != suffix.end(); ++label)
        key += (label == suffix.begin() ? "" : ".") + *label;
    // Each start of the next label leaves at least one letter for the label before it.
    for (std::size_t start = end; start-- > 1;) {
        const std::string label = EncodeUtf8(std::u32string_view(letters).substr(start, end - start));
        const std::string longer = key + (key.empty() ? "" : ".") + label;
        // Whole labels: "k" leads to no rule, though "kr" is one.
        const bool leads = table.HasRule(longer) || table.HasRuleStartingWith(longer + ".");
        if (!leads)
            continue;
        suffix.push_back(label);
        std::vector<std::string> name{EncodeUtf8(std::u32string_view(letters).substr(0, start))};
        name.insert(name.end(), suffix.rbegin(), suffix.rend());
        if (table.HasRule(longer) && PublicSuffixLabels(name, table) == suffix.size())
            found(name);
        SplitSuffixes(letters, start, suffix, table, found);
        suffix.pop_back();
    }
}

} // namespace

std::optional<std::string> TwinOf(std::string_view siteText, const std::vector<std::string>& remembered,
                                  const std::vector<std::string>& wellKnown, const SiteTable& table)
{
    const std::vector<std::string> labels = Labels(siteText);
    if (siteText.empty() || siteText.front() == '[' ||
        std::all_of(siteText.begin(), siteText.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return std::nullopt;

    const std::string stripped = StrippedText(siteText);
    for (const std::vector<std::string>* names : {&remembered, &wellKnown})
        for (const std::string& other : *names)
            if (other != siteText && StrippedText(other) == stripped)
                return other;
    if (std::find(wellKnown.begin(), wellKnown.end(), siteText) != wellKnown.end())
        return std::nullopt;

    const std::size_t ownSuffix = Letters(labels, labels.size() - std::min(labels.size(), PublicSuffixLabels(labels, table)));
    std::optional<std::string> twin;
    std::size_t twinSuffix = ownSuffix;
    for (const std::string& name : RegistrableSplits(stripped, table)) {
        const std::size_t taken = Letters(Labels(name), 1);
        if (taken > twinSuffix && name != siteText) {
            twinSuffix = taken;
            twin = name;
        }
    }
    return twin;
}

std::vector<std::string> RegistrableSplits(std::string_view letters, const SiteTable& table)
{
    const std::optional<std::u32string> characters = DecodeUtf8(letters);
    std::vector<std::string> names;
    if (!characters)
        return names;
    std::vector<std::string> suffix;
    SplitSuffixes(*characters, characters->size(), suffix, table,
                  [&](const std::vector<std::string>& name) { names.push_back(Joined(name)); });
    return names;
}

std::string DescribeTwin(std::string_view siteText, std::string_view twin)
{
    return std::string(siteText) + " gets the same password as " + std::string(twin) +
           ": the two share one password, as the password leaves out full stops.";
}
