#pragma once

#include <string>
#include <string_view>

// The executable title: the file name of the running executable without its
// directory and without its extension. The directory part ends at the last
// backslash, slash or colon; the extension starts at the last dot, when that
// dot lies in the file name. The application name and the profile file name
// are derived from it.
std::string ExecutableTitle(std::string_view fullPath);

// "<title>.INI": the profile file name, with no directory.
std::string ProfileFileName(std::string_view executableTitle);
