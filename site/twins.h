#pragma once

#include "site/site_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The look-alike twin of a site: another site that gets the very same
// password, because the password leaves out full stops (and blanks and
// commas) of Other information (derive/stripped_text.h): "barclaysco.uk" and
// "barclays.co.uk", "googlec.om" and "google.com". The twin of `siteText`
// (a site text, as SiteText gives it) is
//   - a name of `others` (the sites the user has remembered, and the
//     well-known sites) other than `siteText` whose text, stripped as the
//     password strips it, is the same; else
//   - the registrable name that another split of its letters gives, whose
//     public suffix (by the table's rules) takes letters of this site's
//     name: it is longer, in letters, than this site's own suffix
//     ("barclaysco.uk": "barclays" and the suffix "co.uk"; "google.com" has
//     none, as "om" of "googlec.om" is shorter than its "com"); the longest
//     such suffix.
// Nothing when it has none, or is no name (an IP address).
//
// Names are compared as the site texts write them (lower case): two names
// that differ only in letters that one code page upper-cases alike (the
// dotless ı and i in code page 1254) are no twins here.
std::optional<std::string> TwinOf(std::string_view siteText, const std::vector<std::string>& remembered,
                                  const std::vector<std::string>& wellKnown, const SiteTable& table);

// Every registrable name (one label and its public suffix, by the table's
// rules) whose letters, the full stops left out, are `letters`: for
// "barclayscouk", "barclays.co.uk" and "barclaysco.uk" among others.
std::vector<std::string> RegistrableSplits(std::string_view letters, const SiteTable& table);

// A plain warning for a message: "barclaysco.uk gets the same password as
// barclays.co.uk: the two share one password, as the password leaves out
// full stops."
std::string DescribeTwin(std::string_view siteText, std::string_view twin);
