#pragma once

#include <optional>
#include <string>

// UTF-8 text in the ANSI code page of this process, converted by the system
// as it converts what a user types; nothing when the code page does not hold
// every character exactly (no best fit, no default character).
std::optional<std::string> ToAnsiCodePage(const std::string& utf8);
