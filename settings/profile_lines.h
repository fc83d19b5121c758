#pragma once

#include <string_view>
#include <vector>

// Profile text as the profile functions see it: lines, each either blank, a
// section header or an entry. Everything works on the bytes of the file; only
// ASCII letters compare without regard to case.

// One line of the text, without and with its line break.
struct ProfileLine {
    std::string_view text;       // the line without its line break
    std::string_view lineBreak;  // "\r\n", "\n", "\r", or "" on a last line that has none
};

struct ProfileText {
    std::string_view byteOrderMark;  // a UTF-8 byte order mark before the first line, or ""
    std::vector<ProfileLine> lines;
};

ProfileText SplitProfileText(std::string_view text);

// A file that starts with a UTF-16 byte order mark is not 8-bit profile text.
bool IsWideProfileText(std::string_view text);

enum class ProfileLineKind { Blank, Section, Entry };

// What one line means. Names and values are trimmed of blanks and end at the
// first NUL byte, if any.
struct ParsedProfileLine {
    ProfileLineKind kind = ProfileLineKind::Blank;
    std::string_view name;   // the section name, or the key of an entry
    std::string_view value;  // an entry's value ("" when the line has no '=')
};

// A section header is a line that starts with '[' and holds a ']' further on;
// the name lies between the '[' and the last ']'. Any other line that is not
// blank is an entry: the key before the first '=', the value after it.
ParsedProfileLine ParseProfileLine(std::string_view line);

// Section and key names match when they differ at most in the case of ASCII
// letters.
bool ProfileNamesMatch(std::string_view a, std::string_view b);
