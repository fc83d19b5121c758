#include "site/web_address.h"

#include "site/ascii.h"

#include <algorithm>
#include <charconv>

namespace {

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// Digits of a number up to 65535 (any number of leading zeros), or nothing.
bool IsPort(std::string_view digits)
{
    if (!AllDigits(digits))
        return false;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    unsigned value = 0; // an empty port stays 0
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return digits.size() <= 5 && value <= 65535;
}

// The address without what the browser drops before reading it.
std::string Cleaned(std::string_view address)
{
    const auto isControlOrSpace = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!address.empty() && isControlOrSpace(address.front()))
        address.remove_prefix(1);
    while (!address.empty() && isControlOrSpace(address.back()))
        address.remove_suffix(1);
    std::string text;
    for (const char c : address)
        if (c != '\t' && c != '\n' && c != '\r')
            text += c;
    return text;
}

// The length of the scheme before the first ":", or 0 when the text does
// not start with one (a letter, then letters, digits, "+", "-" and ".").
std::size_t SchemeLength(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0]))
        return 0;
    for (const char c : text.substr(0, colon))
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return 0;
    return colon;
}

// Whether a text read as a scheme and what follows its colon look like a
// host name or a user meant: nothing after the colon ("example.com:"), a
// dot in the scheme ("www.example.com:x"), or a user's password and a host
// after it ("user:pw@example.com"), but no "/" to start a path.
bool LooksLikeAHost(std::string_view scheme, std::string_view afterColon)
{
    if (!afterColon.empty() && (afterColon.front() == '/' || afterColon.front() == '\\'))
        return false;
    const std::string_view authority = afterColon.substr(0, afterColon.find_first_of("/\\?#"));
    return afterColon.empty() || scheme.find('.') != std::string_view::npos ||
           authority.find('@') != std::string_view::npos;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

WebAddressHost FindWebAddressHost(std::string_view address)
{
    const std::string text = Cleaned(address);
    std::string_view rest = text;
    if (const std::size_t schemeLength = SchemeLength(rest)) {
        const std::string scheme = Lower(rest.substr(0, schemeLength));
        const std::string_view afterColon = rest.substr(schemeLength + 1);
        if (scheme == "http" || scheme == "https")
            rest = afterColon;
        // "localhost:8080/" is a host and its port, not a scheme.
        else if (const std::string_view port = afterColon.substr(0, afterColon.find_first_of("/\\?#"));
                 port.empty() || !AllDigits(port))
            return {{}, LooksLikeAHost(rest.substr(0, schemeLength), afterColon) ? SiteTextError::ReadAsScheme
                                                                                 : SiteTextError::NotWeb};
    }
    while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\'))
        rest.remove_prefix(1);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
    const std::size_t at = authority.rfind('@');
    const std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);

    std::size_t hostEnd = hostAndPort.find(':');
    if (!hostAndPort.empty() && hostAndPort.front() == '[') {
        hostEnd = hostAndPort.find(']');
        if (hostEnd == std::string_view::npos)
            return {{}, SiteTextError::BadIpAddress};
        ++hostEnd;
        if (hostEnd < hostAndPort.size() && hostAndPort[hostEnd] != ':')
            return {{}, SiteTextError::BadIpAddress};
    }
    const std::string_view host = hostAndPort.substr(0, hostEnd);
    if (hostEnd < hostAndPort.size()) {
        if (!IsPort(hostAndPort.substr(hostEnd + 1)))
            return {{}, SiteTextError::BadPort};
    }
    if (host.empty())
        return {{}, SiteTextError::NoHost};
    return {std::string(host), SiteTextError::None};
}
