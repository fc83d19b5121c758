#pragma once

#include "codepages/code_page_codec.h"

#include <string>
#include <string_view>

// Converting what the user typed (UTF-8) to the bytes of a Windows code page.
struct ConvertedText {
    enum class Error { None, InvalidUtf8, NotInCodePage, ZeroCharacter };
    std::string bytes;
    Error error = Error::None;
};

// Every character must be one the code page holds exactly (see
// CodePageCodec::EncodeCharacter); a zero character is refused, since a
// Windows text cannot hold one.
ConvertedText ConvertUtf8ToCodePage(std::string_view utf8, const CodePageCodec& codec);

// The message for a failed conversion of the field called `field` ("key
// phrase", "other information", "login"); it never shows the text itself.
std::string DescribeConversionError(ConvertedText::Error error, std::string_view field, int codePage);
