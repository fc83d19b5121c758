#include "settings/profile_read.h"

#include "settings/profile_lines.h"
#include "settings/profile_locate.h"
#include "settings/profile_value.h"

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    if (IsWideProfileText(text))
        return std::nullopt;
    const ProfileText profile = SplitProfileText(text);
    const ProfileKeyLocation location = LocateProfileKey(profile, section, key);
    if (!location.entry)
        return std::nullopt;
    return ParseProfileLine(profile.lines[*location.entry].text).value;
}

int ReadProfileInt(std::string_view text, std::string_view section, std::string_view key, int defaultValue)
{
    const std::optional<std::string_view> value = FindProfileValue(text, section, key);
    return value ? ProfileValueToInt(*value, defaultValue) : defaultValue;
}
