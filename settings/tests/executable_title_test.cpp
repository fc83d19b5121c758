#include "settings/executable_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

TEST(ExecutableTitle, FileNameWithoutDirectoryAndExtension)
{
    const TitleCase cases[] = {
        {"C:\\Tools\\Gen.exe", "Gen"},
        {"C:\\Tools\\my.gen.exe", "my.gen"},
        {"C:Gen.exe", "Gen"},
        {"Z:/work/build/mirrowin.exe", "mirrowin"},
        {"\\\\server\\share\\Gen.EXE", "Gen"},
        {"Gen.exe", "Gen"},
        {"C:\\my.tools\\gen", "gen"},
        {"/home/user/.local/bin/mirrowin-cli", "mirrowin-cli"},
        {"C:\\Tools\\", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecutableTitle(c.path), c.title) << "path " << c.path;
}

TEST(ProfileFileName, IsTitleWithUpperCaseIniExtension)
{
    EXPECT_EQ(ProfileFileName("Gen"), "Gen.INI");
    EXPECT_EQ(ProfileFileName("my.gen"), "my.gen.INI");
}

} // namespace
