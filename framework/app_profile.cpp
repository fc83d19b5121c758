// The application object as the settings store's profile: the system's
// private profile functions on the profile file.

#include <cstdio>

#include "framework/cwinapp.h"

int CWinApp::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    // The system reads a leading '-' too and hands the value back as UINT.
    return static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, m_pszProfileName));
}

bool CWinApp::WriteProfileInt(const char* section, const char* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return ::WritePrivateProfileStringA(section, key, text, m_pszProfileName) != FALSE;
}
