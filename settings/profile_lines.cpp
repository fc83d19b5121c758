#include "settings/profile_lines.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The blanks trimmed from lines, names and values. Ctrl-Z (0x1A) counts as
// one, as it does for the system's profile functions.
bool IsProfileBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsProfileBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsProfileBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view UpToNul(std::string_view s)
{
    return s.substr(0, s.find('\0'));
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

ProfileText SplitProfileText(std::string_view text)
{
    ProfileText result;
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        result.byteOrderMark = text.substr(0, kUtf8ByteOrderMark.size());
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            result.lines.push_back({text, {}});
            break;
        }
        const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        result.lines.push_back({text.substr(0, end), text.substr(end, breakLength)});
        text.remove_prefix(end + breakLength);
    }
    return result;
}

bool IsWideProfileText(std::string_view text)
{
    const std::string_view start = text.substr(0, 2);
    return start == "\xFF\xFE" || start == "\xFE\xFF";
}

ParsedProfileLine ParseProfileLine(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty())
        return {};
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find_last_of(']');
        if (close != std::string_view::npos && close > 0)
            return {ProfileLineKind::Section, UpToNul(Trim(trimmed.substr(1, close - 1))), {}};
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return {ProfileLineKind::Entry, UpToNul(trimmed), {}};
    return {ProfileLineKind::Entry, UpToNul(Trim(trimmed.substr(0, equals))),
            UpToNul(Trim(trimmed.substr(equals + 1)))};
}

bool ProfileNamesMatch(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}
