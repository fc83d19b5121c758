#pragma once

// Paths of the Linux file system as a program under Wine names them. The
// build writes them in UTF-8; the program's ANSI code page may lack some of
// their characters, so they travel in Unicode until Wine has named them.

#include <string>

// Wine's name for `unixPath`, in this program's ANSI code page: on the drive
// the test session gives the source tree (scripts/wine-session.sh), so in
// ASCII wherever the tree lies, or else on Z:. Empty, and said on standard
// error, when the code page cannot write it or the program does not run
// under Wine.
std::string WinePath(const std::string& unixPath);

// WinePath of the Linux path in the environment variable `name` (Wine hands
// the environment over in Unicode); empty when the variable is not set.
std::string WinePathOfVariable(const char* name);
