#pragma once

// windows.h first: it renames GetProfileInt, and settings/profile.h must see
// the same name (see there).
#include <windows.h>

#include "framework/cwinapp.h"
#include "settings/profile.h"

// The settings store's profile over the application object's: the system's
// private profile functions on the program's profile file.
class AppProfile : public Profile {
public:
    explicit AppProfile(CWinApp& app) : m_app(app) {}

    int GetProfileInt(const char* section, const char* key, int defaultValue) override;
    bool WriteProfileInt(const char* section, const char* key, int value) override;

private:
    CWinApp& m_app;
};
