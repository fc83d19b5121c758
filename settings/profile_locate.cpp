#include "settings/profile_locate.h"

ProfileKeyLocation LocateProfileKey(const ProfileText& text, std::string_view section, std::string_view key)
{
    ProfileKeyLocation location;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const ParsedProfileLine line = ParseProfileLine(text.lines[i].text);
        if (!location.sectionHeader) {
            if (line.kind == ProfileLineKind::Section && ProfileNamesMatch(line.name, section)) {
                location.sectionHeader = i;
                location.lastSectionLine = i;
            }
            continue;
        }
        if (line.kind == ProfileLineKind::Section)
            break;
        if (line.kind == ProfileLineKind::Blank)
            continue;
        location.lastSectionLine = i;
        if (!location.entry && ProfileNamesMatch(line.name, key))
            location.entry = i;
    }
    return location;
}
