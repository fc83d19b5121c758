#pragma once

// The small profile interface the settings store talks to: an INI-style
// store of integers by section and key. On Windows the application object
// provides it over the system's private profile functions; elsewhere our own
// INI engine does.
//
// windows.h defines GetProfileInt as a macro (GetProfileIntA). A translation
// unit that includes windows.h must include it before this header, so that
// the member and every override of it are renamed alike; `override` turns the
// wrong order into a compile error.
class Profile {
public:
    virtual ~Profile() = default;

    // The integer stored under `key` in `section`, or `defaultValue` when the
    // file, the section or the key is missing.
    virtual int GetProfileInt(const char* section, const char* key, int defaultValue) = 0;

    // Stores `value` as decimal text; false when the write failed.
    virtual bool WriteProfileInt(const char* section, const char* key, int value) = 0;

protected:
    Profile() = default;
    Profile(const Profile&) = default;
    Profile& operator=(const Profile&) = default;
};
