#pragma once

// What the user reads when an address could not be opened. Pure.

#include <string>

// "Unable to open hyperlink:", an empty line, then the reason for `code`, a
// result of ShellExecute or WinExec of 32 or less; codes without a reason
// of their own (any other value, negative ones too) read
// "Unknown Error (<code>) occurred.".
std::string OpenErrorMessage(int code);
