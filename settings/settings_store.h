#pragma once

#include "settings/profile.h"

// Max Chars and Allow Digits between runs, in the "Settings" section of the
// profile: "Max Chars" (default 8) and "Digits" (default 0).
struct StoredSettings {
    int nMaxChars;
    int bAllowDigits;
};

// Reads "Max Chars", then "Digits". Never fails: whatever is missing or
// unreadable gives its default. Values come back as read, with no range check.
StoredSettings LoadSettings(Profile& profile);

// Writes "Max Chars", then "Digits", as two writes of the values exactly as
// passed. A failed write is ignored: the caller goes on with its values.
void SaveSettings(Profile& profile, int nMaxChars, int bAllowDigits);
