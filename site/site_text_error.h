#pragma once

#include <string_view>

// Why an address has no site text.
enum class SiteTextError {
    None,
    NotWeb,       // not an http or https address
    ReadAsScheme, // a host or a user before a colon, read as a scheme ("example.com:", "user:pw@example.com")
    NoHost,       // nothing where the host name stands
    BadPort,      // a port that is no number from 0 to 65535
    BadHost,      // a character no host name may hold, or an escape that is no UTF-8
    EmptyLabel,   // two dots in a row, or a dot at the start
    BadIpAddress, // a host the browser reads as an IP address, but which is none
};

// Every reason, for the tests and the page's script.
constexpr SiteTextError kSiteTextErrors[] = {
    SiteTextError::NotWeb,  SiteTextError::ReadAsScheme, SiteTextError::NoHost,      SiteTextError::BadPort,
    SiteTextError::BadHost, SiteTextError::EmptyLabel,   SiteTextError::BadIpAddress,
};

// A sentence for a message: "only http and https addresses have a site text".
std::string_view DescribeSiteTextError(SiteTextError error);

// The error's name in the vector file and for the page's script: "not-web",
// "no-host", "bad-port", "bad-host", "empty-label", "bad-ip"; "" for None.
std::string_view SiteTextErrorName(SiteTextError error);
