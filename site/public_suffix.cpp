#include "site/public_suffix.h"

std::size_t PublicSuffixLabels(const std::vector<std::string>& labels, const SiteTable& table)
{
    std::size_t suffix = 1;
    std::string key;
    for (std::size_t count = 1; count <= labels.size() && count <= table.MaxRuleLabels(); ++count) {
        const std::string wildcard = key + (key.empty() ? "*" : ".*");
        key += (key.empty() ? "" : ".") + labels[labels.size() - count];
        if (table.HasRule("!" + key))
            return count - 1;
        if (table.HasRule(key) || (count > 1 && table.HasRule(wildcard)))
            suffix = count;
    }
    return suffix;
}
