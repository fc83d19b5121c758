#include "codepages/text_conversion.h"

#include "codepages/iconv_conversion.h"

#include <cstdio>

namespace {

ConvertedText Refused(ConvertedText::Error error)
{
    ConvertedText refused;
    refused.error = error;
    return refused;
}

} // namespace

ConvertedText ConvertUtf8ToCodePage(std::string_view utf8, const CodePageCodec& codec)
{
    const IconvConversion toUtf32("UTF-32LE", "UTF-8");
    const std::optional<std::string> utf32 = toUtf32.Convert(utf8);
    if (!utf32 || utf32->size() % 4 != 0)
        return Refused(ConvertedText::Error::InvalidUtf8);

    ConvertedText converted;
    for (std::size_t i = 0; i < utf32->size(); i += 4) {
        char32_t character = 0;
        for (int b = 3; b >= 0; --b)
            character = character << 8 | static_cast<unsigned char>((*utf32)[i + b]);
        if (character == 0)
            return Refused(ConvertedText::Error::ZeroCharacter);
        const std::optional<std::string> bytes = codec.EncodeCharacter(character);
        if (!bytes) {
            std::optional<std::u32string> decomposed = codec.DecomposedCharacter(character);
            if (!decomposed) {
                ConvertedText refused = Refused(ConvertedText::Error::NotInCodePage);
                refused.refused = character;
                return refused;
            }
            ConvertedText refused = Refused(ConvertedText::Error::HeldOnlyDecomposed);
            refused.refused = character;
            refused.decomposed = std::move(*decomposed);
            return refused;
        }
        converted.bytes += *bytes;
    }
    return converted;
}

std::string CodePointName(char32_t character)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

std::string DescribeHolders(const std::vector<int>& codePages)
{
    if (codePages.empty())
        return "none of the code pages holds it";
    std::string list;
    for (std::size_t i = 0; i < codePages.size(); ++i)
        list += (i == 0 ? "" : i + 1 == codePages.size() ? " and " : ", ") + std::to_string(codePages[i]);
    return (codePages.size() == 1 ? "code page " : "code pages ") + list +
           (codePages.size() == 1 ? " holds it" : " hold it");
}

std::string DescribeConversionError(const ConvertedText& converted, std::string_view field, int codePage,
                                    RefusedText refusedText)
{
    const std::string name(field);
    const bool shown = refusedText == RefusedText::Shown;
    const std::string inCodePage = "code page " + std::to_string(codePage);
    switch (converted.error) {
    case ConvertedText::Error::InvalidUtf8:
        return "the " + name + " is not valid UTF-8";
    case ConvertedText::Error::NotInCodePage: {
        const std::string rule = inCodePage + " does not hold exactly (characters it could only approximate are "
                                              "refused too)";
        if (!shown)
            return "the " + name + " holds a character that " + rule;
        return "the " + name + " holds " + CodePointName(converted.refused) + ", which " + rule + "; " +
               DescribeHolders(CodePageHolders().Holding(converted.refused));
    }
    case ConvertedText::Error::HeldOnlyDecomposed: {
        const bool oneMark = converted.decomposed.size() == 2;
        const std::string marks = oneMark ? "mark" : "marks";
        if (!shown)
            return "the " + name + " holds a letter that " + inCodePage + " holds only as a letter and combining " +
                   "marks, which the Windows program cannot be given as one character; type such a letter as the " +
                   "Windows keyboard sends it (the letter, then its combining marks), and it works";
        std::string form;
        for (char32_t c : converted.decomposed)
            form += (form.empty() ? "" : " ") + CodePointName(c);
        return "the " + name + " holds " + CodePointName(converted.refused) +
               ", which the Windows program cannot be given as one character in " + inCodePage + "; type it as " +
               form + " (its letter, then its combining " + marks + "), as the Windows keyboard sends it, and it works";
    }
    case ConvertedText::Error::ZeroCharacter:
        return "the " + name + " holds a zero character";
    case ConvertedText::Error::None:
        break;
    }
    return {};
}
