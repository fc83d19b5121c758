#pragma once

#include "codepages/code_page_codec.h"

#include <string>
#include <string_view>
#include <vector>

// Converting what the user typed (UTF-8) to the bytes of a Windows code page.
struct ConvertedText {
    enum class Error { None, InvalidUtf8, NotInCodePage, HeldOnlyDecomposed, ZeroCharacter };
    std::string bytes;
    Error error = Error::None;
    // For NotInCodePage and HeldOnlyDecomposed: the character; for
    // HeldOnlyDecomposed also the code page's characters that stand for it
    // (CodePageCodec::DecomposedCharacter).
    char32_t refused = 0;
    std::u32string decomposed;
};

// Every character must be one the code page holds exactly (see
// CodePageCodec::EncodeCharacter), as the Windows program gets it; a zero
// character is refused, since a Windows text cannot hold one.
ConvertedText ConvertUtf8ToCodePage(std::string_view utf8, const CodePageCodec& codec);

// What a message may say of a refused text: of a secret one (the key phrase)
// only the rule it broke, never a character of it; of another one also the
// character refused, and for a character the code page does not hold, which
// code pages do.
enum class RefusedText { Secret, Shown };

// The message for a failed conversion of the field called `field` ("key
// phrase", "other information", "login"). It never shows the text itself;
// for a character held only decomposed it says how to type it (for a shown
// text: the characters to type in its place).
std::string DescribeConversionError(const ConvertedText& converted, std::string_view field, int codePage,
                                    RefusedText refusedText);

// "code pages 932, 936 and 950 hold it", "code page 1251 holds it", "none
// of the code pages holds it": the end of a message about a character.
std::string DescribeHolders(const std::vector<int>& codePages);

// "U+1EA1": how messages name a character.
std::string CodePointName(char32_t character);
