#include "settings/executable_title.h"

std::string ExecutableTitle(std::string_view fullPath)
{
    const std::size_t separator = fullPath.find_last_of("\\/:");
    std::string_view name = separator == std::string_view::npos ? fullPath : fullPath.substr(separator + 1);
    // A dot in a directory name (C:\my.tools\gen) is not an extension.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string ProfileFileName(std::string_view executableTitle)
{
    return std::string(executableTitle) + ".INI";
}
