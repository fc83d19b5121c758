#pragma once

#include "settings/profile.h"

#include <string>
#include <string_view>

// The profile on systems without a Windows directory: our INI engine on one
// file. Reads give the default when the file is missing or unreadable; a
// write replaces the file in one step and fails, changing nothing, when the
// file or its directory is read-only. Nothing is ever reported.
class IniFileProfile final : public Profile {
public:
    // `path` "" stands for no profile at all: defaults, and writes that fail.
    explicit IniFileProfile(std::string path);

    // The per-user profile of the executable at `executablePath`, placed by
    // XDG_CONFIG_HOME and HOME as UserProfilePath describes.
    static IniFileProfile ForExecutable(std::string_view executablePath);

    const std::string& Path() const { return m_path; }

    int GetProfileInt(const char* section, const char* key, int defaultValue) override;
    bool WriteProfileInt(const char* section, const char* key, int value) override;

private:
    std::string m_path;
};
