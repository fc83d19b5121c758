#include "app/app_profile.h"

int AppProfile::GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return m_app.GetProfileInt(section, key, defaultValue);
}

bool AppProfile::WriteProfileInt(const char* section, const char* key, int value)
{
    return m_app.WriteProfileInt(section, key, value);
}
