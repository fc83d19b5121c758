// The engine's entry points for the web page's script. The script writes
// texts (bytes of the chosen code page) into the module's input buffer, sets
// up the case table of that code page, and reads results from the output.
#include "derive/case_table.h"
#include "derive/case_table_text.h"
#include "derive/derive_password.h"
#include "framework/int_parse.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

std::vector<unsigned char> g_input;
std::string g_output;
CaseTable g_caseTable;
std::int32_t g_parsedInt = 0;

std::string InputText(std::uint32_t offset, std::uint32_t length)
{
    return std::string(reinterpret_cast<const char*>(g_input.data()) + offset, length);
}

} // namespace

// Room for `size` bytes of input; the address changes when the room grows.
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

// Back to the table that knows nothing about the code page.
PAGE_EXPORT("reset_case_table") void ResetCaseTable()
{
    g_caseTable = CaseTable();
}

// Lead bytes first, so that single bytes and pairs are judged against them.
PAGE_EXPORT("set_lead_bytes") void SetLeadBytes(std::uint32_t first, std::uint32_t last)
{
    for (std::uint32_t byte = first; byte <= last && byte < 256; ++byte)
        g_caseTable.SetLeadByte(static_cast<unsigned char>(byte));
}

PAGE_EXPORT("set_lower_case") void SetLowerCase(std::uint32_t byte, std::uint32_t upper)
{
    g_caseTable.SetSingleByte(static_cast<unsigned char>(byte), true, static_cast<unsigned char>(upper));
}

PAGE_EXPORT("set_pair_upper") std::int32_t SetPairUpper(std::uint32_t character, std::uint32_t upper)
{
    return g_caseTable.SetDoubleByteUpper(static_cast<std::uint16_t>(character), static_cast<std::uint16_t>(upper));
}

// The case table as DescribeCaseTable writes it; returns the text's length.
PAGE_EXPORT("describe_case_table") std::uint32_t DescribeTable()
{
    g_output = DescribeCaseTable(g_caseTable);
    return static_cast<std::uint32_t>(g_output.size());
}

// The password of the three texts standing one after another in the input
// buffer (other information, key phrase, login); returns its length.
PAGE_EXPORT("derive_password")
std::uint32_t Derive(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength, std::uint32_t loginLength,
                     std::int32_t maxChars, std::int32_t allowDigits)
{
    PasswordInputs inputs;
    inputs.strOtherInfo = InputText(0, otherInfoLength);
    inputs.strKeyPhrase = InputText(otherInfoLength, keyPhraseLength);
    inputs.strLogin = InputText(otherInfoLength + keyPhraseLength, loginLength);
    inputs.nMaxChars = maxChars;
    inputs.bAllowDigits = allowDigits;
    g_output = DerivePassword(inputs, g_caseTable);
    return static_cast<std::uint32_t>(g_output.size());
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
