#pragma once

#include <optional>
#include <string_view>

// Reading from profile text (the whole contents of a profile file).

// The value of `key` in `section`, trimmed; nothing when the section or the
// key is missing or the text is not 8-bit profile text.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The integer stored under `key` in `section` (see ProfileValueToInt), or
// `defaultValue` when there is none.
int ReadProfileInt(std::string_view text, std::string_view section, std::string_view key, int defaultValue);
