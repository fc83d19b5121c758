// The profile fixture table through our INI engine and its file layer, on
// real files.
#include "settings/ini_file_profile.h"
#include "settings/tests/fixture_runner.h"
#include "testing/files/whole_file.h"
#include "testing/posix/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class IniFilePlace : public FixturePlace {
public:
    void PutFile(const FixtureFile& file, bool readOnly) override
    {
        if (file) {
            ASSERT_TRUE(WriteWholeFile(m_path, *file)) << m_path;
        }
        if (readOnly) {
            ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
        }
    }
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) override
    {
        return m_profile.GetProfileInt(section.c_str(), key.c_str(), defaultValue);
    }
    bool WriteInt(const std::string& section, const std::string& key, int value) override
    {
        return m_profile.WriteProfileInt(section.c_str(), key.c_str(), value);
    }
    FixtureFile FileNow() override
    {
        return ReadWholeFile(m_path);
    }

private:
    TemporaryDirectory m_directory;
    std::string m_path = m_directory.Join("fixture.INI");
    IniFileProfile m_profile{m_path};
};

class OurProfileFixture : public testing::TestWithParam<ProfileFixture> {};

TEST_P(OurProfileFixture, ReadsWritesAndFileAsExpected)
{
    IniFilePlace place;
    RunProfileFixture(place, GetParam(), FixtureSide::Ours);
}

INSTANTIATE_TEST_SUITE_P(Table, OurProfileFixture, testing::ValuesIn(ProfileFixtures()),
                         [](const testing::TestParamInfo<ProfileFixture>& info) { return FixtureTestName(info.param); });

} // namespace
