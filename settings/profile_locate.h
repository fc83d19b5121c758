#pragma once

#include "settings/profile_lines.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Where a key of a section sits in profile text. Only the first section of a
// name counts, and in it only the first entry of a key; entries before the
// first section header belong to no section.
struct ProfileKeyLocation {
    std::optional<std::size_t> sectionHeader;  // line index of the section's header
    std::size_t lastSectionLine = 0;           // the header or the section's last line that is not blank
    std::optional<std::size_t> entry;          // line index of the key's entry
};

ProfileKeyLocation LocateProfileKey(const ProfileText& text, std::string_view section, std::string_view key);
