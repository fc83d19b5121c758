// The application object as the settings store's profile: the system's
// private profile functions on the profile file.

#include <string>

#include "framework/cwinapp.h"

int CWinApp::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    // The system reads a leading '-' too and hands the value back as UINT.
    return static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, m_pszProfileName));
}

bool CWinApp::WriteProfileInt(const char* section, const char* key, int value)
{
    const std::string text = std::to_string(value);
    return ::WritePrivateProfileStringA(section, key, text.c_str(), m_pszProfileName) != FALSE;
}
