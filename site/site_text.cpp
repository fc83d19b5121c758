#include "site/site_text.h"

#include "site/ascii.h"
#include "site/ip_address.h"
#include "site/public_suffix.h"
#include "site/punycode.h"
#include "site/utf8.h"
#include "site/web_address.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// No DNS label is longer; a longer "xn--" label is not decoded.
constexpr std::size_t kMaxLabelLength = 63;

// "%41" is "A"; a "%" without two hex digits after it stays.
std::string PercentDecoded(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) && HexDigitValue(text[i + 2])) {
            bytes += static_cast<char>(*HexDigitValue(text[i + 1]) * 16 + *HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// The characters no host name may hold: the URL Standard's forbidden
// domain code points (controls, space, DEL and "#%/:<>?@[\\]^|"), and the
// C1 controls, noncharacters and the replacement character (what stands for
// text that was none), which no browser takes either.
bool IsForbidden(char32_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
           c == 0xFFFD ||
           std::u32string_view(U"#%/:<>?@[\\]^|").find(c) != std::u32string_view::npos;
}

// The joiners' rule of international names (CheckJoiners): a zero-width
// joiner or non-joiner only right after a virama, where it shapes the
// letters; anywhere else it is an invisible character that the browsers
// refuse.
bool JoinersAllowed(std::u32string_view label, const SiteTable& table)
{
    for (std::size_t i = 0; i < label.size(); ++i)
        if ((label[i] == 0x200C || label[i] == 0x200D) && (i == 0 || !table.IsVirama(label[i - 1])))
            return false;
    return true;
}

// The Unicode form of an "xn--" label, or nothing when it is no valid
// one: Punycode that encodes back to the same text, with a character
// outside ASCII, and only characters that a host keeps as they are.
std::optional<std::u32string> DecodedLabel(std::u32string_view label, const SiteTable& table)
{
    if (label.size() > kMaxLabelLength || label.substr(0, 4) != U"xn--")
        return std::nullopt;
    if (std::any_of(label.begin(), label.end(), [](char32_t c) { return c >= 0x80; }))
        return std::nullopt;
    std::string encoded;
    for (const char32_t c : label.substr(4))
        encoded += static_cast<char>(c);
    const std::optional<std::u32string> decoded = DecodePunycode(encoded);
    if (!decoded || EncodePunycode(*decoded) != encoded || !JoinersAllowed(*decoded, table))
        return std::nullopt;
    bool international = false;
    for (const char32_t c : *decoded) {
        if (c == '.' || IsForbidden(c) || !table.IsValid(c))
            return std::nullopt;
        international |= c >= 0x80;
    }
    if (!international)
        return std::nullopt;
    return decoded;
}

SiteTextResult Failure(SiteTextError error)
{
    return {{}, error, {}};
}

} // namespace

SiteTextResult SiteText(std::string_view address, const SiteTable& table)
{
    const WebAddressHost found = FindWebAddressHost(address);
    if (found.error != SiteTextError::None)
        return Failure(found.error);
    const std::string& host = found.host;
    if (host.front() == '[') {
        const std::optional<std::string> ipv6 = CanonicalIpv6(std::string_view(host).substr(1, host.size() - 2));
        return ipv6 ? SiteTextResult{"[" + *ipv6 + "]", SiteTextError::None, "[" + *ipv6 + "]"}
                    : Failure(SiteTextError::BadIpAddress);
    }

    const std::optional<std::u32string> characters = DecodeUtf8(PercentDecoded(host));
    if (!characters)
        return Failure(SiteTextError::BadHost);
    // The international names' mapping: ignored characters dropped, the
    // others mapped (to lower case, full-width forms to ASCII, ideographic
    // full stops to dots), disallowed ones refused.
    std::u32string mapped;
    for (const char32_t c : *characters)
        if (!table.Map(c, mapped))
            return Failure(SiteTextError::BadHost);
    std::vector<std::u32string> labels(1);
    for (const char32_t c : mapped) {
        if (c == '.')
            labels.emplace_back();
        else if (IsForbidden(c))
            return Failure(SiteTextError::BadHost);
        else
            labels.back() += c;
    }
    // "example.com." names the same site as "example.com".
    if (labels.size() > 1 && labels.back().empty())
        labels.pop_back();
    for (const std::u32string& label : labels) {
        if (label.empty())
            return Failure(SiteTextError::EmptyLabel);
        if (!JoinersAllowed(label, table))
            return Failure(SiteTextError::BadHost);
    }

    if (EndsInNumber(EncodeUtf8(labels.back()))) {
        std::string dotted;
        for (const std::u32string& label : labels)
            dotted += (dotted.empty() ? "" : ".") + EncodeUtf8(label);
        const std::optional<std::string> ipv4 = CanonicalIpv4(dotted);
        return ipv4 ? SiteTextResult{*ipv4, SiteTextError::None, *ipv4} : Failure(SiteTextError::BadIpAddress);
    }

    std::vector<std::string> texts;
    for (const std::u32string& label : labels)
        texts.push_back(EncodeUtf8(DecodedLabel(label, table).value_or(label)));
    const auto joined = [&texts](std::size_t from) {
        std::string text;
        for (std::size_t i = from; i < texts.size(); ++i)
            text += (text.empty() ? "" : ".") + texts[i];
        return text;
    };
    const std::size_t suffix = PublicSuffixLabels(texts, table);
    // A public suffix alone (or a name with one label) is kept whole.
    const std::size_t kept = texts.size() > suffix ? suffix + 1 : texts.size();
    return {joined(texts.size() - kept), SiteTextError::None, joined(0)};
}
