#include "testing/posix/private_config_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::string g_configHome;

class PrivateConfigHomeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        char pattern[] = "/tmp/mirrowin-cli-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        g_configHome = made;
        setenv("XDG_CONFIG_HOME", made, 1);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        std::error_code ignored;
        // A test may leave a directory without write permission behind.
        std::filesystem::permissions(g_configHome, std::filesystem::perms::owner_all, ignored);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(g_configHome, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(g_configHome, ignored);
        unsetenv("XDG_CONFIG_HOME");
    }
};

const bool g_registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new PrivateConfigHomeListener);
    return true;
}();

} // namespace

std::string PrivateConfigHome()
{
    return g_configHome;
}

std::string CliProfilePath()
{
    return g_configHome + "/mirrowin/mirrowin-cli.INI";
}
