#include "framework/app_names.h"

#include <gtest/gtest.h>

namespace {

TEST(DeriveAppNames, AllFourNamesComeFromTheExecutablePath)
{
    struct Case {
        const char* path;
        const char* exeName;
        const char* helpFilePath;
        const char* profileName;
    };
    const Case cases[] = {
        {"C:\\Tools\\Gen.exe", "Gen", "C:\\Tools\\Gen.HLP", "Gen.INI"},
        {"C:\\Tools\\my.gen.exe", "my.gen", "C:\\Tools\\my.gen.HLP", "my.gen.INI"},
        {"Z:\\work\\build\\mirrowin.EXE", "mirrowin", "Z:\\work\\build\\mirrowin.HLP", "mirrowin.INI"},
        {"C:\\my.tools\\gen", "gen", "C:\\my.tools\\gen.HLP", "gen.INI"},
        {"C:Gen.exe", "Gen", "C:Gen.HLP", "Gen.INI"},
    };
    for (const auto& c : cases) {
        const AppNames names = DeriveAppNames(c.path);
        EXPECT_EQ(names.exeName, c.exeName) << c.path;
        EXPECT_EQ(names.appName, c.exeName) << c.path;
        EXPECT_EQ(names.helpFilePath, c.helpFilePath) << c.path;
        EXPECT_EQ(names.profileName, c.profileName) << c.path;
    }
}

TEST(DeriveAppNames, AnExplicitApplicationNameReplacesOnlyTheCaption)
{
    const AppNames names = DeriveAppNames("C:\\Tools\\Gen.exe", "Generator");
    EXPECT_EQ(names.appName, "Generator");
    EXPECT_EQ(names.exeName, "Gen");
    EXPECT_EQ(names.profileName, "Gen.INI");
}

} // namespace
