#include "testing/posix/private_config_home.h"

#include "testing/posix/temporary_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

std::optional<TemporaryDirectory> g_configHome;

class PrivateConfigHomeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        g_configHome.emplace();
        setenv("XDG_CONFIG_HOME", g_configHome->Path().c_str(), 1);
    }

    // A test may leave parts without write permission behind: the directory
    // goes all the same.
    void OnTestEnd(const testing::TestInfo&) override
    {
        g_configHome.reset();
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
    return g_configHome ? g_configHome->Path() : std::string();
}

std::string CliProfilePath()
{
    return PrivateConfigHome() + "/mirrowin/mirrowin-cli.INI";
}
