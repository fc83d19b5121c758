#pragma once

#include <string>
#include <string_view>

// The names the application object fixes once at start-up from the full path
// of the running executable.
struct AppNames {
    std::string exeName;      // executable title: file name without directory and extension
    std::string appName;      // caption of every message box
    std::string helpFilePath; // the full path with its extension replaced by ".HLP"
    std::string profileName;  // "<title>.INI", no directory
};

// `explicitAppName` is the name the application object was constructed with;
// empty means "take it from the executable".
AppNames DeriveAppNames(std::string_view exePath, std::string_view explicitAppName = {});

// The file name without its directory (up to the last backslash, slash or
// colon) and without its extension (from the last dot in the file name on).
std::string ExecutableTitle(std::string_view exePath);

// The full path with everything from the extension's dot on replaced by
// ".HLP"; a path whose file name has no dot gets ".HLP" appended.
std::string HelpFilePath(std::string_view exePath);
