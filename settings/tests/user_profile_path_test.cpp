#include "settings/user_profile_path.h"

#include <gtest/gtest.h>

namespace {

TEST(UserProfilePath, FollowsXdgConfigHomeThenHome)
{
    struct Case {
        const char* executable;
        const char* xdgConfigHome;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/usr/bin/mirrowin-cli", "/home/ann/.cfg", "/home/ann", "/home/ann/.cfg/mirrowin/mirrowin-cli.INI"},
        {"/usr/bin/mirrowin-cli", nullptr, "/home/ann", "/home/ann/.config/mirrowin/mirrowin-cli.INI"},
        {"/usr/bin/mirrowin-cli", "", "/home/ann", "/home/ann/.config/mirrowin/mirrowin-cli.INI"},
        // A relative XDG_CONFIG_HOME is not valid and is ignored.
        {"/usr/bin/mirrowin-cli", "cfg", "/home/ann", "/home/ann/.config/mirrowin/mirrowin-cli.INI"},
        {"/usr/bin/mirrowin-cli", "/cfg/", "/home/ann", "/cfg/mirrowin/mirrowin-cli.INI"},
        {"/usr/bin/mirrowin-cli", nullptr, "/home/ann/", "/home/ann/.config/mirrowin/mirrowin-cli.INI"},
        {"/usr/bin/mirrowin-cli", "/", nullptr, "/mirrowin/mirrowin-cli.INI"},
        {"/usr/bin/mirrowin-cli", nullptr, "/", "/.config/mirrowin/mirrowin-cli.INI"},
        // The file name follows the executable, as on Windows.
        {"./bin/my.gen.exe", nullptr, "/root", "/root/.config/mirrowin/my.gen.INI"},
        {"gen", nullptr, "/root", "/root/.config/mirrowin/gen.INI"},
        // Without an absolute place there is no profile.
        {"/usr/bin/mirrowin-cli", nullptr, nullptr, ""},
        {"/usr/bin/mirrowin-cli", "", "", ""},
        {"/usr/bin/mirrowin-cli", "cfg", "home", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserProfilePath(c.executable, c.xdgConfigHome, c.home), c.path)
            << "executable " << c.executable << ", XDG_CONFIG_HOME " << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)")
            << ", HOME " << (c.home ? c.home : "(unset)");
    }
}

} // namespace
