#include "cli/site_warnings.h"

#include "site/look_alike.h"
#include "site/twins.h"

std::vector<std::string> SiteWarnings(std::string_view siteText, const SiteTable& table, const KnownSites& known)
{
    std::vector<std::string> warnings;
    if (std::string lookAlike = DescribeLookAlike(siteText, JudgeLookAlike(siteText, table)); !lookAlike.empty())
        warnings.push_back(std::move(lookAlike));
    // mirrowin-cli remembers no sites: only the well-known ones are its twins' others.
    if (const std::optional<std::string> twin = TwinOf(siteText, {}, WellKnownSiteTexts(known, table), table))
        warnings.push_back(DescribeTwin(siteText, *twin));
    return warnings;
}
