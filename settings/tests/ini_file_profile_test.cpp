// The file layer under our INI engine: where files appear, with which
// permissions, and what it refuses to touch.
#include "posix/unique_fd.h"
#include "settings/ini_file_profile.h"
#include "testing/files/whole_file.h"
#include "testing/posix/temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::vector<std::string> NamesIn(const std::string& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(IniFileProfile, ReadingCreatesNothing)
{
    TemporaryDirectory dir;
    IniFileProfile profile(dir.Join("mirrowin/gen.INI"));
    EXPECT_EQ(profile.GetProfileInt("Settings", "Max Chars", 8), 8);
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

TEST(IniFileProfile, FirstWriteCreatesDirectoriesAndFileForOwnerOnly)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("config/mirrowin/gen.INI");
    IniFileProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=12\n");
    EXPECT_EQ(ModeOf(dir.Join("config")), 0700u);
    EXPECT_EQ(ModeOf(dir.Join("config/mirrowin")), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(IniFileProfile, ReplacementKeepsPermissionsAndLeavesNoTemporaryFile)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\nMax Chars=5\n"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    IniFileProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Digits", 1));
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=12\nDigits=1\n");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"gen.INI"});
}

TEST(IniFileProfile, ReadOnlyDirectoryFailsWritesAndChangesNothing)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\nMax Chars=5\n"));
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    IniFileProfile profile(path);
    EXPECT_FALSE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    IniFileProfile missing(dir.Join("new.INI"));
    EXPECT_FALSE(missing.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=5\n");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"gen.INI"});
}

TEST(IniFileProfile, SomethingUnreadableAtThePathIsNeverReplaced)
{
    TemporaryDirectory dir;
    const std::string directoryPath = dir.Join("dir.INI");
    ASSERT_EQ(::mkdir(directoryPath.c_str(), 0700), 0);
    const std::string pipePath = dir.Join("pipe.INI");
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
    for (const std::string& path : {directoryPath, pipePath}) {
        IniFileProfile profile(path);
        EXPECT_EQ(profile.GetProfileInt("Settings", "Max Chars", 8), 8) << path;
        EXPECT_FALSE(profile.WriteProfileInt("Settings", "Max Chars", 12)) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(directoryPath));
    EXPECT_TRUE(std::filesystem::is_fifo(pipePath));
}

TEST(IniFileProfile, LinkedProfileStaysLinked)
{
    TemporaryDirectory dir;
    ASSERT_EQ(::mkdir(dir.Join("dotfiles").c_str(), 0700), 0);
    const std::string target = dir.Join("dotfiles/gen.INI");
    ASSERT_TRUE(WriteWholeFile(target, "[Settings]\nMax Chars=5\n"));
    const std::string link = dir.Join("gen.INI");
    ASSERT_EQ(::symlink("dotfiles/gen.INI", link.c_str()), 0);
    IniFileProfile profile(link);
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileText(target), "[Settings]\nMax Chars=12\n");
    EXPECT_EQ(NamesIn(dir.Join("dotfiles")), std::vector<std::string>{"gen.INI"});
}

TEST(IniFileProfile, NoPlaceMeansDefaultsAndFailedWrites)
{
    IniFileProfile profile("");
    EXPECT_EQ(profile.GetProfileInt("Settings", "Max Chars", 8), 8);
    EXPECT_FALSE(profile.WriteProfileInt("Settings", "Max Chars", 12));
}

TEST(IniFileProfile, ForExecutableIsPlacedByTheEnvironment)
{
    TemporaryDirectory dir;
    const char* oldValue = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldValue ? oldValue : "";
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1), 0);
    IniFileProfile profile = IniFileProfile::ForExecutable("/usr/local/bin/mirrowin-cli");
    EXPECT_EQ(profile.Path(), dir.Path() + "/mirrowin/mirrowin-cli.INI");
    EXPECT_TRUE(profile.WriteProfileInt("Settings", "Digits", 1));
    EXPECT_EQ(FileText(dir.Join("mirrowin/mirrowin-cli.INI")), "[Settings]\nDigits=1\n");
    if (oldValue)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST(IniFileProfile, NoDirectoryIsMadeInAReadOnlyOneEvenByRoot)
{
    // Root may write anywhere; a directory without write bits still counts
    // as read-only, for a new directory as for the file.
    TemporaryDirectory dir;
    ASSERT_EQ(::mkdir(dir.Join("config").c_str(), 0555), 0);
    IniFileProfile profile(dir.Join("config/mirrowin/gen.INI"));
    EXPECT_FALSE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_TRUE(NamesIn(dir.Join("config")).empty());
    IniFileProfile deeper(dir.Join("config/more/mirrowin/gen.INI"));
    EXPECT_FALSE(deeper.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_TRUE(NamesIn(dir.Join("config")).empty());
}

TEST(IniFileProfile, RootKeepsTheOwnerOfTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\nMax Chars=5\n"));
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    IniFileProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=12\n");
}

TEST(IniFileProfile, AReplacementRemovesTheTemporaryFilesOfKilledOnes)
{
    TemporaryDirectory dir;
    const std::string path = dir.Join("gen.INI");
    ASSERT_TRUE(WriteWholeFile(path, "[Settings]\nMax Chars=5\n"));
    // Left by replacements that were killed: the old layer's names and ours.
    const std::vector<std::string> abandoned = {".gen.INI.AbC123", ".gen.INI.zzzzzz", ".gen.INI.000000"};
    for (const std::string& name : abandoned)
        ASSERT_TRUE(WriteWholeFile(dir.Join(name), "[Settings]\nMax Chars="));
    // What is not such a file, or may still be in use, stays.
    std::vector<std::string> kept = {"gen.INI", ".gen.INI.abc", ".gen.INI.AbC1234", ".gen.INI.AbC12-", ".gen.INIxAbC123",
                                     ".other.INI.AbC123", "gen.INI.AbC123", ".gen.INI.Linked", ".gen.INI.Folder",
                                     ".gen.INI.InUse1", ".gen.INI.Named2", "hard link"};
    for (const char* name : {".gen.INI.abc", ".gen.INI.AbC1234", ".gen.INI.AbC12-", ".gen.INIxAbC123",
                             ".other.INI.AbC123", "gen.INI.AbC123", ".gen.INI.InUse1", ".gen.INI.Named2"})
        ASSERT_TRUE(WriteWholeFile(dir.Join(name), "x"));
    ASSERT_EQ(::symlink("gen.INI", dir.Join(".gen.INI.Linked").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.Join(".gen.INI.Folder").c_str(), 0700), 0);
    ASSERT_EQ(::link(dir.Join(".gen.INI.Named2").c_str(), dir.Join("hard link").c_str()), 0);
    UniqueFd inUse(::open(dir.Join(".gen.INI.InUse1").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(inUse.IsOpen());
    ASSERT_EQ(::flock(inUse.Get(), LOCK_EX), 0) << "a replacement under way holds its lock";
    if (::geteuid() == 0) {
        ASSERT_TRUE(WriteWholeFile(dir.Join(".gen.INI.Others"), "x"));
        ASSERT_EQ(::chown(dir.Join(".gen.INI.Others").c_str(), 4321, 4321), 0);
        kept.push_back(".gen.INI.Others");
    }

    IniFileProfile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    inUse.Reset();
    std::vector<std::string> names = NamesIn(dir.Path());
    std::sort(names.begin(), names.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
    EXPECT_EQ(FileText(path), "[Settings]\nMax Chars=12\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Join(".gen.INI.Linked")));
}

TEST(IniFileProfile, TheTemporaryFilesOfALinkedProfileAreThoseBesideItsTarget)
{
    TemporaryDirectory dir;
    ASSERT_EQ(::mkdir(dir.Join("dotfiles").c_str(), 0700), 0);
    ASSERT_TRUE(WriteWholeFile(dir.Join("dotfiles/real.INI"), "[Settings]\nMax Chars=5\n"));
    ASSERT_EQ(::symlink("dotfiles/real.INI", dir.Join("gen.INI").c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(dir.Join("dotfiles/.real.INI.AbC123"), "left"));
    ASSERT_TRUE(WriteWholeFile(dir.Join(".gen.INI.AbC123"), "not of the file replaced"));
    IniFileProfile profile(dir.Join("gen.INI"));
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Max Chars", 12));
    EXPECT_EQ(NamesIn(dir.Join("dotfiles")), std::vector<std::string>{"real.INI"});
    EXPECT_TRUE(TestFileExists(dir.Join(".gen.INI.AbC123")));
}

} // namespace
