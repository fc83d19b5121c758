#include "site/site_text.h"

#include "site/ascii.h"
#include "site/international_label.h"
#include "site/ip_address.h"
#include "site/normalization.h"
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

constexpr std::u32string_view kPunycodePrefix = U"xn--";

bool IsPunycodeLabel(std::u32string_view label)
{
    return label.substr(0, kPunycodePrefix.size()) == kPunycodePrefix;
}

// What an "xn--" label's Punycode decodes to (at most 63 characters, all
// ASCII, that encode back the same), or nothing.
std::optional<std::u32string> PunycodeOf(std::u32string_view label)
{
    if (label.size() > kMaxLabelLength || !IsPunycodeLabel(label))
        return std::nullopt;
    if (std::any_of(label.begin(), label.end(), [](char32_t c) { return c >= 0x80; }))
        return std::nullopt;
    std::string encoded;
    for (const char32_t c : label.substr(kPunycodePrefix.size()))
        encoded += static_cast<char>(c);
    std::optional<std::u32string> decoded = DecodePunycode(encoded);
    if (!decoded || EncodePunycode(*decoded) != encoded)
        return std::nullopt;
    return decoded;
}

// The Unicode form of an "xn--" label, or nothing when it is no valid
// one: Punycode that encodes back to the same text, with a character
// outside ASCII, normalized, and keeping the rules of a label (only
// characters that a host keeps as they are, no combining mark first,
// joiners where they join, no "xn--" again).
std::optional<std::u32string> DecodedLabel(std::u32string_view label, const SiteTable& table)
{
    const std::optional<std::u32string> decoded = PunycodeOf(label);
    if (!decoded || IsPunycodeLabel(*decoded) || LabelError(*decoded, table) != SiteTextError::None ||
        ComposedForm(*decoded, table) != *decoded)
        return std::nullopt;
    bool international = false;
    for (const char32_t c : *decoded) {
        if (c == '.' || IsForbidden(c))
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
    // The browsers apply the rules of international names to a host that
    // holds a character outside ASCII; one all in ASCII, "xn--" labels and
    // all, they take as it is.
    const bool ascii = std::all_of(characters->begin(), characters->end(), [](char32_t c) { return c < 0x80; });
    // The international names' mapping: ignored characters dropped, the
    // others mapped (to lower case, full-width forms to ASCII, ideographic
    // full stops to dots), disallowed ones refused.
    std::u32string mapped;
    for (const char32_t c : *characters)
        if (!table.Map(c, mapped))
            return Failure(table.IsNewerThanData(c) ? SiteTextError::NewerCharacter : SiteTextError::BadHost);
    // Before normalizing, as in the browsers: "<" and a combining long
    // solidus would compose to "≮".
    if (std::any_of(mapped.begin(), mapped.end(), IsForbidden))
        return Failure(SiteTextError::BadHost);
    std::vector<std::u32string> labels(1);
    for (const char32_t c : ComposedForm(mapped, table)) {
        if (c == '.')
            labels.emplace_back();
        else
            labels.back() += c;
    }
    // "example.com." names the same site as "example.com".
    if (labels.size() > 1 && labels.back().empty())
        labels.pop_back();
    if (std::any_of(labels.begin(), labels.end(), [](const std::u32string& label) { return label.empty(); }))
        return Failure(SiteTextError::EmptyLabel);

    // Each label in its Unicode form, by the rules of a label; an "xn--"
    // one that is no valid Punycode label kept as it is where the browsers
    // take it.
    std::vector<std::u32string> unicode;
    std::vector<bool> undecoded;
    for (const std::u32string& label : labels) {
        if (IsPunycodeLabel(label)) {
            // Kept as it is, a newer Unicode data would decode it: refused
            // now, so that no site text changes then.
            const std::optional<std::u32string> punycode = PunycodeOf(label);
            if (punycode && std::any_of(punycode->begin(), punycode->end(),
                                        [&table](char32_t c) { return table.IsNewerThanData(c); }))
                return Failure(SiteTextError::NewerCharacter);
            std::optional<std::u32string> decoded = DecodedLabel(label, table);
            if (!decoded && !ascii)
                return Failure(SiteTextError::BadPunycode);
            undecoded.push_back(!decoded);
            unicode.push_back(decoded ? std::move(*decoded) : label);
            continue;
        }
        const SiteTextError error = LabelError(label, table);
        if (error != SiteTextError::None)
            return Failure(error);
        undecoded.push_back(false);
        unicode.push_back(label);
    }
    if (!ascii && !KeepsBidiRule(unicode, table))
        return Failure(SiteTextError::BadBidi);

    if (EndsInNumber(EncodeUtf8(labels.back()))) {
        std::string dotted;
        for (const std::u32string& label : labels)
            dotted += (dotted.empty() ? "" : ".") + EncodeUtf8(label);
        const std::optional<std::string> ipv4 = CanonicalIpv4(dotted);
        return ipv4 ? SiteTextResult{*ipv4, SiteTextError::None, *ipv4} : Failure(SiteTextError::BadIpAddress);
    }

    std::vector<std::string> texts;
    for (const std::u32string& label : unicode)
        texts.push_back(EncodeUtf8(label));
    const std::size_t suffix = PublicSuffixLabels(texts, table);
    // A public suffix alone (or a name with one label) is kept whole.
    const std::size_t from = texts.size() - (texts.size() > suffix ? suffix + 1 : texts.size());
    // The labels from `from` on, in their Unicode form where an all-ASCII
    // name (which the browsers take as it is) has one that they would take
    // typed so, whose text is the same typed; else as they are written.
    const auto joined = [&](std::size_t from) {
        const std::vector<std::u32string> part(unicode.begin() + from, unicode.end());
        const bool asTyped = !ascii || (std::none_of(undecoded.begin() + from, undecoded.end(), [](bool b) { return b; }) &&
                                        KeepsBidiRule(part, table));
        std::string text;
        for (std::size_t i = from; i < texts.size(); ++i)
            text += (text.empty() ? "" : ".") + (asTyped ? texts[i] : EncodeUtf8(labels[i]));
        return text;
    };
    return {joined(from), SiteTextError::None, joined(0)};
}
