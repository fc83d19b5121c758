#include "settings/profile_write.h"

#include "settings/profile_lines.h"
#include "settings/profile_locate.h"

namespace {

std::string_view LineBreakOf(const ProfileText& text)
{
    for (const ProfileLine& line : text.lines) {
        if (!line.lineBreak.empty())
            return line.lineBreak;
    }
    return "\n";
}

} // namespace

std::optional<std::string> WriteProfileValue(std::string_view text, std::string_view section,
                                             std::string_view key, std::string_view value)
{
    if (IsWideProfileText(text))
        return std::nullopt;
    const ProfileText profile = SplitProfileText(text);
    const ProfileKeyLocation location = LocateProfileKey(profile, section, key);
    const std::string_view lineBreak = LineBreakOf(profile);

    std::string result(profile.byteOrderMark);
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    const auto appendEntry = [&](std::string_view entryKey) {
        result.append(entryKey).append("=").append(value);
    };

    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        const ProfileLine& line = profile.lines[i];
        if (location.entry == i) {
            const ParsedProfileLine entry = ParseProfileLine(line.text);
            if (entry.value == value)
                return std::string(text);
            appendEntry(entry.name);
            result.append(line.lineBreak);
            continue;
        }
        result.append(line.text);
        if (location.sectionHeader && !location.entry && location.lastSectionLine == i) {
            // The new entry ends like the line before it: the bytes where it
            // meets the next line stay those of the file, so a lone CR never
            // runs into a following LF and turns two lines into one.
            const std::string_view ownBreak = line.lineBreak.empty() ? lineBreak : line.lineBreak;
            result.append(ownBreak);
            appendEntry(key);
            result.append(ownBreak);
            continue;
        }
        result.append(line.lineBreak);
    }

    if (!location.sectionHeader) {
        if (!profile.lines.empty() && profile.lines.back().lineBreak.empty())
            result.append(lineBreak);
        result.append("[").append(section).append("]").append(lineBreak);
        appendEntry(key);
        result.append(lineBreak);
    }
    return result;
}
