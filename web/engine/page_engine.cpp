// The engine's entry points for the web page's script. The script loads the
// table of the chosen code page, writes texts into the module's input buffer
// and reads results from its output.
#include "derive/derive_password.h"
#include "fields/int_parse.h"
#include "knownsites/known_sites.h"
#include "site/look_alike.h"
#include "site/site_text.h"
#include "site/twins.h"
#include "web/engine/page_code_page.h"
#include "web/engine/page_code_page_holders.h"
#include "web/engine/page_engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))

// The table of which code pages hold each character (code_page_holders_data.cpp, made by the build).
extern const unsigned char kCodePageHolders[];
extern const std::size_t kCodePageHolders_SIZE;

// What the C++ library calls on a fault it cannot throw (this target has no
// exceptions): stop at once. Its own version prints first, which would bring
// the C library's formatted output and a system to write to into the module.
extern "C" [[noreturn]] void abort_message(const char*, ...)
{
    __builtin_trap();
}

namespace {

std::vector<unsigned char> g_input;
std::string g_output;
PageCodePage g_codePage;
SiteTable g_siteTable;
KnownSites g_knownSites;
std::vector<std::string> g_wellKnownSiteTexts;
PageTextError g_textErrors[3] = {};
char32_t g_refusedCharacters[3] = {};
std::int32_t g_parsedInt = 0;

std::string InputBytes(std::uint32_t offset, std::uint32_t length)
{
    return std::string(reinterpret_cast<const char*>(g_input.data()) + offset, length);
}

std::string_view InputText(std::uint32_t offset, std::uint32_t length)
{
    return std::string_view(reinterpret_cast<const char*>(g_input.data()) + offset, length);
}

// `length` bytes of lines ("a\nb"), as the script joins names.
std::vector<std::string> InputLines(std::uint32_t offset, std::uint32_t length)
{
    std::vector<std::string> lines;
    std::string_view rest = InputText(offset, length);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

std::int32_t Output(std::string text)
{
    g_output = std::move(text);
    return static_cast<std::int32_t>(g_output.size());
}

std::int32_t OutputLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return Output(std::move(text));
}

} // namespace

// Room for `size` bytes of input (UTF-16 texts at even offsets); the address
// changes when the room grows.
PAGE_EXPORT("input_buffer") unsigned char* InputBuffer(std::uint32_t size)
{
    if (g_input.size() < size)
        g_input.resize(size);
    return g_input.data();
}

PAGE_EXPORT("output_text") const char* OutputText()
{
    return g_output.data();
}

// The code page for what follows, from its table (mirrowin-page-tables) in
// the input buffer: 1, or 0 when the bytes are no table.
PAGE_EXPORT("load_code_page") std::int32_t LoadCodePage(std::uint32_t length)
{
    return g_codePage.Read(g_input.data(), length);
}

// The password of texts already in the code page's bytes, standing one after
// another in the input buffer (other information, key phrase, login);
// returns its length.
PAGE_EXPORT("derive_password")
std::uint32_t DeriveFromBytes(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength,
                              std::uint32_t loginLength, std::int32_t maxChars, std::int32_t allowDigits)
{
    PasswordInputs inputs;
    inputs.strOtherInfo = InputBytes(0, otherInfoLength);
    inputs.strKeyPhrase = InputBytes(otherInfoLength, keyPhraseLength);
    inputs.strLogin = InputBytes(otherInfoLength + keyPhraseLength, loginLength);
    inputs.nMaxChars = maxChars;
    inputs.bAllowDigits = allowDigits;
    g_output = DerivePassword(inputs, g_codePage.Cases());
    return static_cast<std::uint32_t>(g_output.size());
}

// The password of the three texts as the browser holds them (UTF-16, in
// code units, one after another: other information, key phrase, login),
// converted to the code page: its length, or -1 when a text cannot be
// converted (text_error_name tells why, for each).
PAGE_EXPORT("derive_text_password")
std::int32_t DeriveFromText(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength, std::uint32_t loginLength,
                            std::int32_t maxChars, std::int32_t allowDigits)
{
    const std::optional<PasswordInputs> inputs =
        PageTextInputs(otherInfoLength, keyPhraseLength, loginLength, maxChars, allowDigits);
    if (!inputs)
        return -1;
    g_output = DerivePassword(*inputs, g_codePage.Cases());
    return static_cast<std::int32_t>(g_output.size());
}

std::optional<PasswordInputs> PageTextInputs(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength,
                                             std::uint32_t loginLength, std::int32_t maxChars,
                                             std::int32_t allowDigits)
{
    const auto* units = reinterpret_cast<const char16_t*>(g_input.data());
    const std::uint32_t lengths[3] = {otherInfoLength, keyPhraseLength, loginLength};
    std::string bytes[3];
    bool converted = true;
    for (std::uint32_t i = 0, offset = 0; i < 3; offset += lengths[i++]) {
        g_textErrors[i] = ConvertUtf16(units + offset, lengths[i], g_codePage, bytes[i], &g_refusedCharacters[i]);
        converted &= g_textErrors[i] == PageTextError::None;
    }
    if (!converted)
        return std::nullopt;
    return PasswordInputs{bytes[0], bytes[1], bytes[2], maxChars, allowDigits};
}

std::string_view PageInput(std::uint32_t offset, std::uint32_t length)
{
    return InputText(offset, length);
}

std::int32_t PageOutput(std::string text)
{
    return Output(std::move(text));
}

const PageCodePage& PageCodePageInUse()
{
    return g_codePage;
}

// Why text `field` (0 other information, 1 key phrase, 2 login) was refused,
// by its name (PageTextErrorName), in the output: its length, 0 when it was not.
PAGE_EXPORT("text_error_name") std::int32_t TextErrorName(std::uint32_t field)
{
    return Output(std::string(field < 3 ? PageTextErrorName(g_textErrors[field]) : ""));
}

// For a text refused for a character held only decomposed: that character,
// then the characters that stand for it, in the output as 32-bit
// little-endian code points; how many (0 for any other text).
PAGE_EXPORT("decomposed_character") std::uint32_t DecomposedCharacter(std::uint32_t field)
{
    g_output.clear();
    if (field >= 3 || g_textErrors[field] != PageTextError::HeldOnlyDecomposed)
        return 0;
    const char32_t refused = g_refusedCharacters[field];
    const std::u32string characters = refused + g_codePage.Decomposed(refused).value_or(std::u32string());
    for (char32_t c : characters)
        for (int shift = 0; shift < 32; shift += 8)
            g_output += static_cast<char>((c >> shift) & 0xFF);
    return static_cast<std::uint32_t>(characters.size());
}

// For a text refused for a character (the code page does not hold it, or
// holds it only decomposed): that character; else 0.
PAGE_EXPORT("refused_character") std::uint32_t RefusedCharacter(std::uint32_t field)
{
    if (field >= 3 || (g_textErrors[field] != PageTextError::NotInCodePage &&
                       g_textErrors[field] != PageTextError::HeldOnlyDecomposed))
        return 0;
    return g_refusedCharacters[field];
}

// The code pages that hold `character` exactly, in the output as 16-bit
// little-endian numbers in mirrowin-cli's order: how many, or -1 when the
// table compiled in cannot be read.
PAGE_EXPORT("code_pages_holding") std::int32_t CodePagesHolding(std::uint32_t character)
{
    static PageCodePageHolders holders;
    static const bool read = holders.Read(kCodePageHolders, kCodePageHolders_SIZE);
    g_output.clear();
    if (!read)
        return -1;
    const std::vector<int> numbers = holders.Holding(static_cast<char32_t>(character));
    for (const int number : numbers) {
        g_output += static_cast<char>(number & 0xFF);
        g_output += static_cast<char>(number >> 8);
    }
    return static_cast<std::int32_t>(numbers.size());
}

// Whether the `length` bytes in the input buffer hold an integer by the
// dialog's rule; the value is then parsed_int().
PAGE_EXPORT("parse_int") std::int32_t ParseInt(std::uint32_t length)
{
    const std::optional<int> value =
        ParseDialogInt(std::string_view(reinterpret_cast<const char*>(g_input.data()), length));
    if (value)
        g_parsedInt = *value;
    return value.has_value();
}

PAGE_EXPORT("parsed_int") std::int32_t ParsedInt()
{
    return g_parsedInt;
}

// The site's table for site_text, from its bytes (site-table.bin) in the
// input buffer: 1, or 0 when they are no table.
PAGE_EXPORT("load_site_table") std::int32_t LoadSiteTable(std::uint32_t length)
{
    return g_siteTable.Read(g_input.data(), length);
}

// The site's text of the address (UTF-8, `length` bytes in the input
// buffer), by the table loaded last: its length in UTF-8 bytes in the
// output, or minus the reason it has none (a SiteTextError, which
// site_text_error_name names).
PAGE_EXPORT("site_text") std::int32_t SiteTextOf(std::uint32_t length)
{
    SiteTextResult site = SiteText(std::string_view(reinterpret_cast<const char*>(g_input.data()), length), g_siteTable);
    if (site.error != SiteTextError::None)
        return -static_cast<std::int32_t>(site.error);
    g_output = std::move(site.text);
    return static_cast<std::int32_t>(g_output.size());
}

// The name of the reason site_text gave (its result negated) in the output
// ("not-web", site/site_text_error.h): its length, 0 for none.
PAGE_EXPORT("site_text_error_name") std::int32_t SiteTextErrorNameOf(std::int32_t error)
{
    for (const SiteTextError known : kSiteTextErrors)
        if (static_cast<std::int32_t>(known) == error)
            return Output(std::string(SiteTextErrorName(known)));
    return Output({});
}

// The whole host of the address site_text read last, in the site text's
// form, in the output: its length (0 after an address without a site text).
PAGE_EXPORT("site_host") std::int32_t SiteHostOf(std::uint32_t length)
{
    return Output(SiteText(InputText(0, length), g_siteTable).host);
}

// The length of the output, for the results whose return value says
// something else.
PAGE_EXPORT("output_length") std::uint32_t OutputLength()
{
    return static_cast<std::uint32_t>(g_output.size());
}

// Whether the site text (`length` bytes) passes for another name
// (site/look_alike.h), by the table loaded last: 0 no, 1 its labels mix
// alphabets, 2 it is written in letters of another alphabet that look
// Latin; then the output holds three lines: the name as the address bar
// shows it, the Latin name it looks like (or an empty line), and the
// warning's sentence.
PAGE_EXPORT("look_alike") std::int32_t LookAlikeOf(std::uint32_t length)
{
    const std::string_view site = InputText(0, length);
    const LookAlikeName judged = JudgeLookAlike(site, g_siteTable);
    OutputLines({judged.addressBarForm, judged.looksLike, DescribeLookAlike(site, judged)});
    return static_cast<std::int32_t>(judged.kind);
}

// The known sites' table, from its bytes (known-sites.bin) in the input
// buffer: 1, or 0 when they are no table. The well-known sites' texts are
// taken by the site's table: load that first.
PAGE_EXPORT("load_known_sites") std::int32_t LoadKnownSites(std::uint32_t length)
{
    g_wellKnownSiteTexts.clear();
    if (!g_knownSites.Read(g_input.data(), length))
        return 0;
    g_wellKnownSiteTexts = WellKnownSiteTexts(g_knownSites, g_siteTable);
    return 1;
}

// The known rule of a site, by its host (`hostLength` bytes) and then its
// site text (the `siteLength` bytes after it): the output holds the domain
// the rule was given for, a line break and the rules text; its length, or
// -1 when the known sites have none.
PAGE_EXPORT("known_rules") std::int32_t KnownRulesOf(std::uint32_t hostLength, std::uint32_t siteLength)
{
    const std::optional<KnownRule> rule =
        g_knownSites.RulesFor(InputText(0, hostLength), InputText(hostLength, siteLength));
    return rule ? Output(rule->domain + "\n" + rule->rules) : -1;
}

// The sites that share accounts with the site (`length` bytes), one a line
// in the output: its length.
PAGE_EXPORT("sharing_accounts") std::int32_t SharingAccountsOf(std::uint32_t length)
{
    return OutputLines(g_knownSites.SharingAccountsWith(InputText(0, length)));
}

// The change-password page of the site in the output: its length, or -1.
PAGE_EXPORT("change_password_address") std::int32_t ChangePasswordAddressOf(std::uint32_t length)
{
    const std::optional<std::string> address = g_knownSites.ChangePasswordAddress(InputText(0, length));
    return address ? Output(*address) : -1;
}

// Every domain the known sites name, one a line in the output: its length.
PAGE_EXPORT("known_domains") std::int32_t KnownDomains()
{
    return OutputLines(g_knownSites.Domains());
}

// The look-alike twin of the site text (`siteLength` bytes) among the sites
// remembered (the `rememberedLength` bytes after it, one a line) and the
// well-known ones (site/twins.h): the twin in the output, its length, or -1
// for none. The output then holds the twin, a line break and the warning's
// sentence.
PAGE_EXPORT("twin_of") std::int32_t TwinOfSite(std::uint32_t siteLength, std::uint32_t rememberedLength)
{
    const std::string_view site = InputText(0, siteLength);
    const std::optional<std::string> twin =
        TwinOf(site, InputLines(siteLength, rememberedLength), g_wellKnownSiteTexts, g_siteTable);
    return twin ? Output(*twin + "\n" + DescribeTwin(site, *twin)) : -1;
}
