#include "site/site_text_error.h"

std::string_view DescribeSiteTextError(SiteTextError error)
{
    switch (error) {
    case SiteTextError::None:
        return "";
    case SiteTextError::NotWeb:
        return "only http and https addresses have a site text";
    case SiteTextError::ReadAsScheme:
        return "the text before the colon was read as a scheme, and only http and https addresses have a site "
               "text: write https:// before the address (after a host name, a colon takes a port number)";
    case SiteTextError::NoHost:
        return "the address has no host name";
    case SiteTextError::BadPort:
        return "the address's port is no number from 0 to 65535";
    case SiteTextError::BadHost:
        return "the host name holds a character no host name may hold";
    case SiteTextError::EmptyLabel:
        return "the host name has an empty part (two dots in a row, or a dot at its start)";
    case SiteTextError::BadIpAddress:
        return "the host is no valid IP address";
    }
    return "";
}

std::string_view SiteTextErrorName(SiteTextError error)
{
    switch (error) {
    case SiteTextError::None:
        return "";
    case SiteTextError::NotWeb:
        return "not-web";
    case SiteTextError::ReadAsScheme:
        return "read-as-scheme";
    case SiteTextError::NoHost:
        return "no-host";
    case SiteTextError::BadPort:
        return "bad-port";
    case SiteTextError::BadHost:
        return "bad-host";
    case SiteTextError::EmptyLabel:
        return "empty-label";
    case SiteTextError::BadIpAddress:
        return "bad-ip";
    }
    return "";
}
