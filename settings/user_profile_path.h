#pragma once

#include <string>
#include <string_view>

// Where the profile lives on systems without a Windows directory: one per
// user, "<config>/mirrowin/<executable title>.INI". <config> is
// XDG_CONFIG_HOME when it holds an absolute path, else "<HOME>/.config" when
// HOME holds one; with neither there is no profile and the result is "".
// Either variable may be null (unset).
std::string UserProfilePath(std::string_view executablePath, const char* xdgConfigHome, const char* home);
