#include "settings/ini_file_profile.h"

#include "settings/profile_file.h"
#include "settings/profile_read.h"
#include "settings/profile_write.h"
#include "settings/user_profile_path.h"

#include <cstdlib>
#include <optional>
#include <utility>

IniFileProfile::IniFileProfile(std::string path) : m_path(std::move(path)) {}

IniFileProfile IniFileProfile::ForExecutable(std::string_view executablePath)
{
    return IniFileProfile(UserProfilePath(executablePath, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

int IniFileProfile::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    if (m_path.empty())
        return defaultValue;
    const ProfileFileContents file = ReadProfileFile(m_path);
    if (file.state != ProfileFileState::Read)
        return defaultValue;
    return ReadProfileInt(file.text, section, key, defaultValue);
}

bool IniFileProfile::WriteProfileInt(const char* section, const char* key, int value)
{
    if (m_path.empty())
        return false;
    // A file that exists but cannot be read is never replaced: that would
    // lose whatever it holds.
    const ProfileFileContents file = ReadProfileFile(m_path);
    if (file.state == ProfileFileState::Unreadable)
        return false;
    const std::optional<std::string> written = WriteProfileValue(file.text, section, key, std::to_string(value));
    if (!written)
        return false;
    // A value that is there already needs no new file; the write still fails
    // on a read-only profile, as the system's does.
    if (file.state == ProfileFileState::Read && *written == file.text)
        return IsProfileFileWritable(m_path);
    return ReplaceProfileFile(m_path, *written);
}
