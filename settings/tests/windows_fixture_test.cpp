// The profile fixture table through the system's own profile functions.
#include "settings/tests/fixture_runner.h"
#include "settings/tests/windows_files.h"
#include "testing/files/whole_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A read-only file: the attribute, and a handle that denies writing. Wine
// running as root writes through the attribute (root may write any file);
// the handle makes the file unwritable for the profile functions there too,
// as the attribute alone does on Windows.
class ReadOnlyHold {
public:
    explicit ReadOnlyHold(const std::string& path)
    {
        if (!SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY))
            return;
        m_handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~ReadOnlyHold()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    ReadOnlyHold(const ReadOnlyHold&) = delete;
    ReadOnlyHold& operator=(const ReadOnlyHold&) = delete;

    bool Holds() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

class SystemProfilePlace : public FixturePlace {
public:
    void PutFile(const FixtureFile& file, bool readOnly) override
    {
        if (file) {
            ASSERT_TRUE(WriteWholeFile(m_path, *file)) << m_path;
        }
        if (readOnly) {
            m_readOnly.emplace(m_path);
            ASSERT_TRUE(m_readOnly->Holds()) << m_path;
        }
    }
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) override
    {
        return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, m_path.c_str()));
    }
    bool WriteInt(const std::string& section, const std::string& key, int value) override
    {
        return WritePrivateProfileStringA(section.c_str(), key.c_str(), std::to_string(value).c_str(), m_path.c_str())
            != FALSE;
    }
    FixtureFile FileNow() override { return ReadWholeFile(m_path); }

private:
    PrivateDirectory m_directory;
    std::string m_path = m_directory.Join("fixture.INI");
    std::optional<ReadOnlyHold> m_readOnly;
};

class SystemProfileFixture : public testing::TestWithParam<ProfileFixture> {};

TEST_P(SystemProfileFixture, ReadsWritesAndFileAsExpected)
{
    SystemProfilePlace place;
    RunProfileFixture(place, GetParam(), FixtureSide::Windows);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemProfileFixture, testing::ValuesIn(ProfileFixtures()),
                         [](const testing::TestParamInfo<ProfileFixture>& info) { return FixtureTestName(info.param); });

} // namespace
