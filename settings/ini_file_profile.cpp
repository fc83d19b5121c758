#include "settings/ini_file_profile.h"

#include "settings/profile_file.h"
#include "settings/profile_read.h"
#include "settings/profile_write.h"
#include "settings/user_profile_path.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

namespace {

std::string ProfilePathOf(std::string_view executablePath)
{
    return UserProfilePath(executablePath, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

int ReadInt(const std::string& path, const char* section, const char* key, int defaultValue)
{
    if (path.empty())
        return defaultValue;
    const ProfileFileContents file = ReadProfileFile(path);
    if (file.state != ProfileFileState::Read)
        return defaultValue;
    return ReadProfileInt(file.text, section, key, defaultValue);
}

// Applies `writes` in order to the file as it is now, in one replacement.
bool WriteInts(const std::string& path, std::span<const IniFileSession::HeldWrite> writes)
{
    if (path.empty())
        return false;
    // A file that exists but cannot be read is never replaced: that would
    // lose whatever it holds.
    const ProfileFileContents file = ReadProfileFile(path);
    if (file.state == ProfileFileState::Unreadable)
        return false;
    std::string text = file.text;
    for (const IniFileSession::HeldWrite& write : writes) {
        std::optional<std::string> written = WriteProfileValue(text, write.section, write.key, std::to_string(write.value));
        if (!written)
            return false;
        text = std::move(*written);
    }
    // Values that are there already need no new file; the write still fails
    // on a read-only profile, as the system's does.
    if (file.state == ProfileFileState::Read && text == file.text)
        return IsProfileFileWritable(path);
    return ReplaceProfileFile(path, text);
}

} // namespace

IniFileProfile::IniFileProfile(std::string path) : m_path(std::move(path)) {}

IniFileProfile IniFileProfile::ForExecutable(std::string_view executablePath)
{
    return IniFileProfile(ProfilePathOf(executablePath));
}

int IniFileProfile::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return ReadInt(m_path, section, key, defaultValue);
}

bool IniFileProfile::WriteProfileInt(const char* section, const char* key, int value)
{
    const IniFileSession::HeldWrite write{section, key, value};
    return WriteInts(m_path, {&write, 1});
}

IniFileSession::IniFileSession(std::string path) : m_path(std::move(path))
{
    if (m_path.empty())
        return;
    ProfileFileContents file = ReadProfileFile(m_path);
    m_readable = file.state != ProfileFileState::Unreadable;
    m_text = std::move(file.text);
}

IniFileSession IniFileSession::ForExecutable(std::string_view executablePath)
{
    return IniFileSession(ProfilePathOf(executablePath));
}

int IniFileSession::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return ReadProfileInt(m_text, section, key, defaultValue);
}

bool IniFileSession::WriteProfileInt(const char* section, const char* key, int value)
{
    if (m_path.empty() || !m_readable) {
        m_writeRefused = true;
        return false;
    }
    m_held.push_back({section, key, value});
    return true;
}

bool IniFileSession::Save()
{
    if (m_writeRefused)
        return false;
    if (m_held.empty())
        return true;
    return WriteInts(m_path, m_held);
}
