#pragma once

#include <string_view>

// The integer a profile value stands for, as the system's profile functions
// read it. An empty value (also "" or '' in quotes) gives `defaultValue`.
// Otherwise, after one pair of enclosing quotes is dropped: leading control
// characters and blanks are skipped, then an optional '+' or '-', then an
// optional base prefix "0x", "0o" or "0b" (lower case), then the digits of
// that base, up to the first other character. No digits give 0; a number
// beyond 32 bits keeps its low 32 bits.
int ProfileValueToInt(std::string_view value, int defaultValue);
