#include "app_names.h"

#include "executable_title.h"

std::string HelpFilePath(std::string_view exePath)
{
    // Only a dot inside the file name starts an extension, as for the title.
    const std::size_t separator = exePath.find_last_of("\\/:");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = exePath.find_last_of('.');
    const std::size_t end = dot != std::string_view::npos && dot >= nameStart ? dot : exePath.size();
    return std::string(exePath.substr(0, end)) + ".HLP";
}

AppNames DeriveAppNames(std::string_view exePath, std::string_view explicitAppName)
{
    AppNames names;
    names.exeName = ExecutableTitle(exePath);
    names.appName = explicitAppName.empty() ? names.exeName : std::string(explicitAppName);
    names.helpFilePath = HelpFilePath(exePath);
    names.profileName = ProfileFileName(names.exeName);
    return names;
}
