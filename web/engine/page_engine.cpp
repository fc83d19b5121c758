// The engine's entry points for the web page's script. The script loads the
// table of the chosen code page, writes texts into the module's input buffer
// and reads results from its output.
#include "derive/derive_password.h"
#include "framework/int_parse.h"
#include "site/site_text.h"
#include "web/engine/page_code_page.h"
#include "web/engine/page_engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))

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
PageTextError g_textErrors[3] = {};
char32_t g_refusedCharacters[3] = {};
std::int32_t g_parsedInt = 0;

std::string InputBytes(std::uint32_t offset, std::uint32_t length)
{
    return std::string(reinterpret_cast<const char*>(g_input.data()) + offset, length);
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
// converted (text_error tells why, for each).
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
    return {reinterpret_cast<const char*>(g_input.data()) + offset, length};
}

std::string& PageOutput()
{
    return g_output;
}

const PageCodePage& PageCodePageInUse()
{
    return g_codePage;
}

// Why text `field` (0 other information, 1 key phrase, 2 login) was refused:
// 0 it was not, 1 it is no text, 2 it holds a zero, 3 a character the code
// page does not hold exactly, 4 one it holds only decomposed.
PAGE_EXPORT("text_error") std::int32_t TextError(std::uint32_t field)
{
    return field < 3 ? static_cast<std::int32_t>(g_textErrors[field]) : 0;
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
// output, or minus the reason it has none (SiteTextError: 1 not http or
// https, 2 no host, 3 a bad port, 4 a bad host, 5 an empty label, 6 a bad
// IP address).
PAGE_EXPORT("site_text") std::int32_t SiteTextOf(std::uint32_t length)
{
    SiteTextResult site = SiteText(std::string_view(reinterpret_cast<const char*>(g_input.data()), length), g_siteTable);
    if (site.error != SiteTextError::None)
        return -static_cast<std::int32_t>(site.error);
    g_output = std::move(site.text);
    return static_cast<std::int32_t>(g_output.size());
}
