#include "codepages/text_conversion.h"

#include "codepages/iconv_conversion.h"

ConvertedText ConvertUtf8ToCodePage(std::string_view utf8, const CodePageCodec& codec)
{
    const IconvConversion toUtf32("UTF-32LE", "UTF-8");
    const std::optional<std::string> utf32 = toUtf32.Convert(utf8);
    if (!utf32 || utf32->size() % 4 != 0)
        return {{}, ConvertedText::Error::InvalidUtf8};

    ConvertedText converted;
    for (std::size_t i = 0; i < utf32->size(); i += 4) {
        char32_t character = 0;
        for (int b = 3; b >= 0; --b)
            character = character << 8 | static_cast<unsigned char>((*utf32)[i + b]);
        if (character == 0)
            return {{}, ConvertedText::Error::ZeroCharacter};
        const std::optional<std::string> bytes = codec.EncodeCharacter(character);
        if (!bytes)
            return {{}, ConvertedText::Error::NotInCodePage};
        converted.bytes += *bytes;
    }
    return converted;
}

std::string DescribeConversionError(ConvertedText::Error error, std::string_view field, int codePage)
{
    const std::string name(field);
    switch (error) {
    case ConvertedText::Error::InvalidUtf8:
        return "the " + name + " is not valid UTF-8";
    case ConvertedText::Error::NotInCodePage:
        return "the " + name + " holds a character that code page " + std::to_string(codePage) +
               " does not hold exactly (characters it could only approximate are refused too)";
    case ConvertedText::Error::ZeroCharacter:
        return "the " + name + " holds a zero character";
    case ConvertedText::Error::None:
        break;
    }
    return {};
}
