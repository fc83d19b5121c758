#pragma once

#include "settings/profile.h"

#include <string>
#include <string_view>
#include <vector>

// The profile on systems without a Windows directory: our INI engine on one
// file. Reads give the default when the file is missing or unreadable; a
// write replaces the file in one step and fails, changing nothing, when the
// file or its directory is read-only. Nothing is ever reported.
//
// IniFileProfile goes to the file on every call, as the system's profile
// functions do. IniFileSession is one run of a program: other programs may
// change the file meanwhile, and the run must neither read some values from
// one state of the file and some from another, nor leave a file with some of
// its values written and others not.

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

// Reads come from one reading of the file, made when the session starts;
// they do not see the session's writes. Writes are held until Save, which
// applies them all, in order, to the file as it is then and replaces it once.
class IniFileSession final : public Profile {
public:
    // `path` "" stands for no profile at all: defaults, and a Save that fails.
    explicit IniFileSession(std::string path);

    // As IniFileProfile::ForExecutable.
    static IniFileSession ForExecutable(std::string_view executablePath);

    const std::string& Path() const { return m_path; }

    int GetProfileInt(const char* section, const char* key, int defaultValue) override;
    // Holds the write for Save: false when it can never succeed (no profile,
    // or something at the path that cannot be read as a file).
    bool WriteProfileInt(const char* section, const char* key, int value) override;

    // Writes every held value in one replacement of the file; true when there
    // was nothing to write or all of it is in the file now (false after a
    // write that could not be held).
    bool Save();

    struct HeldWrite {
        std::string section;
        std::string key;
        int value;
    };

private:
    std::string m_path;
    bool m_readable = false;
    bool m_writeRefused = false;
    std::string m_text;
    std::vector<HeldWrite> m_held;
};
