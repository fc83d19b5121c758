#pragma once

#include <optional>
#include <string_view>

// The integer a dialog field holds, by the rule of the data exchange: blanks
// (space, tab), an optional '+' or '-', decimal digits, blanks, and nothing
// else, all within 31 characters, and a value inside the signed 32-bit range.
// Anything else is no integer: the caller tells the user so rather than
// storing a clamped or wrapped value.
std::optional<int> ParseDialogInt(std::string_view text);
