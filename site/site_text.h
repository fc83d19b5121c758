#pragma once

#include "site/site_table.h"
#include "site/site_text_error.h"

#include <string>
#include <string_view>

// The site's text of an address (UTF-8), the text Other information is
// filled with: the registrable domain by the Public Suffix List
// ("login.example.co.uk" gives "example.co.uk", "me.github.io" stays
// whole), lower case, without port, user or path; an IP address, or a name
// without a registrable domain ("localhost", a bare public suffix), as it is;
// an internationalized name in its Unicode form. Only http and https
// addresses have one. README.md in this folder gives every case.
struct SiteTextResult {
    std::string text; // UTF-8; empty when there is an error
    SiteTextError error = SiteTextError::None;
    // The whole host in the same form ("login.example.co.uk"), for looking
    // the site up by its host (knownsites/); empty when there is an error.
    std::string host;
};

SiteTextResult SiteText(std::string_view address, const SiteTable& table);
