#include "settings/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A profile that records every call and answers reads from a small table.
class RecordingProfile : public Profile {
public:
    struct Stored {
        std::string section;
        std::string key;
        int value;
    };

    std::vector<Stored> stored;  // what reads find
    bool writesSucceed = true;
    std::vector<std::string> calls;

    int GetProfileInt(const char* section, const char* key, int defaultValue) override
    {
        calls.push_back("get " + std::string(section) + "|" + key + "|" + std::to_string(defaultValue));
        for (const Stored& s : stored) {
            if (s.section == section && s.key == key)
                return s.value;
        }
        return defaultValue;
    }

    bool WriteProfileInt(const char* section, const char* key, int value) override
    {
        calls.push_back("write " + std::string(section) + "|" + key + "|" + std::to_string(value));
        return writesSucceed;
    }
};

TEST(LoadSettings, ReadsMaxCharsThenDigitsWithTheirDefaults)
{
    RecordingProfile profile;
    const StoredSettings settings = LoadSettings(profile);
    EXPECT_THAT(profile.calls, testing::ElementsAre("get Settings|Max Chars|8", "get Settings|Digits|0"));
    EXPECT_EQ(settings.nMaxChars, 8);
    EXPECT_EQ(settings.bAllowDigits, 0);
}

TEST(LoadSettings, PassesStoredValuesOnUnchecked)
{
    struct Case {
        int maxChars;
        int digits;
    };
    const Case cases[] = {{12, 1}, {40, 0}, {-3, 7}, {0, -1}, {2147483647, -2147483647 - 1}};
    for (const Case& c : cases) {
        RecordingProfile profile;
        profile.stored = {{"Settings", "Max Chars", c.maxChars}, {"Settings", "Digits", c.digits}};
        const StoredSettings settings = LoadSettings(profile);
        EXPECT_EQ(settings.nMaxChars, c.maxChars);
        EXPECT_EQ(settings.bAllowDigits, c.digits);
    }
}

TEST(SaveSettings, WritesMaxCharsThenDigitsExactlyAsPassed)
{
    RecordingProfile profile;
    SaveSettings(profile, 40, 1);
    SaveSettings(profile, -5, 3);
    EXPECT_THAT(profile.calls, testing::ElementsAre("write Settings|Max Chars|40", "write Settings|Digits|1",
                                                    "write Settings|Max Chars|-5", "write Settings|Digits|3"));
}

TEST(SaveSettings, GoesOnAfterAFailedWrite)
{
    RecordingProfile profile;
    profile.writesSucceed = false;
    SaveSettings(profile, 12, 1);
    EXPECT_THAT(profile.calls, testing::ElementsAre("write Settings|Max Chars|12", "write Settings|Digits|1"));
}

} // namespace
