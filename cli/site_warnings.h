#pragma once

#include "knownsites/known_sites.h"
#include "site/site_table.h"

#include <string>
#include <string_view>
#include <vector>

// What mirrowin-cli --site warns of on standard error before it gives the
// password (which it still gives): a name that passes for another
// (site/look_alike.h) and a look-alike twin of a well-known site that gets
// its password (site/twins.h). Each a sentence; none for an ordinary site.
std::vector<std::string> SiteWarnings(std::string_view siteText, const SiteTable& table, const KnownSites& known);
