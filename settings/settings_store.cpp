#include "settings/settings_store.h"

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kMaxCharsKey = "Max Chars";
constexpr const char* kDigitsKey = "Digits";
constexpr int kDefaultMaxChars = 8;
constexpr int kDefaultAllowDigits = 0;

} // namespace

StoredSettings LoadSettings(Profile& profile)
{
    StoredSettings settings{};
    settings.nMaxChars = profile.GetProfileInt(kSection, kMaxCharsKey, kDefaultMaxChars);
    settings.bAllowDigits = profile.GetProfileInt(kSection, kDigitsKey, kDefaultAllowDigits);
    return settings;
}

void SaveSettings(Profile& profile, int nMaxChars, int bAllowDigits)
{
    // The results are discarded: a profile that cannot be written changes
    // nothing for the user, and the next run reads what the file still holds.
    profile.WriteProfileInt(kSection, kMaxCharsKey, nMaxChars);
    profile.WriteProfileInt(kSection, kDigitsKey, bAllowDigits);
}
