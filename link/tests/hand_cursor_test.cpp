// The hand cursor: cursor 106 of the help program when it has one, else the
// system's own hand.

#include "link/hand_cursor.h"

#include <string>

#include "link/tests/cursor_shape.h"
#include "testing/win32/win_test.h"

namespace {

// link_cursor_module.dll's cursor 106 (data/square.cur).
constexpr CursorShape kSquare{13, 17, 32, 32};

using HandCursor = WindowTest;

CursorShape SystemHand()
{
    const auto shape = ShapeOf(::LoadCursorA(nullptr, IDC_HAND));
    EXPECT_TRUE(shape.has_value()) << "the system has no hand cursor";
    return shape.value_or(CursorShape{});
}

TEST_F(HandCursor, TheHelpProgramsCursor106IsCopiedAndOutlivesTheModule)
{
    ASSERT_NE(SystemHand(), kSquare) << "the test cursor must not look like the system's hand";
    const std::string module = TestProgramDirectory() + "link_cursor_module.dll";
    const ScopedCursor cursor = CopyHandCursor(module.c_str());
    EXPECT_EQ(::GetModuleHandleA(module.c_str()), nullptr) << "the module is freed again";
    const auto shape = ShapeOf(cursor.Get());
    ASSERT_TRUE(shape.has_value()) << "no usable cursor after the module was freed";
    EXPECT_EQ(*shape, kSquare);
}

TEST_F(HandCursor, WithoutCursor106TheSystemHandIsCopied)
{
    const std::string cases[] = {
        std::string(HelpProgramPath()),                                // the help program of current systems
        TestProgramDirectory() + "link_command_recorder.exe",         // a module without cursors
        TestProgramDirectory() + "no-such-help-program.exe",          // no module at all
        "",
    };
    const HCURSOR systemHand = ::LoadCursorA(nullptr, IDC_HAND);
    for (const std::string& path : cases) {
        SCOPED_TRACE("help program \"" + path + "\"");
        const ScopedCursor cursor = CopyHandCursor(path.c_str());
        const auto shape = ShapeOf(cursor.Get());
        ASSERT_TRUE(shape.has_value());
        EXPECT_EQ(*shape, SystemHand());
        EXPECT_NE(cursor.Get(), systemHand) << "the label owns a copy, never the shared cursor";
    }
}

TEST_F(HandCursor, TheHelpProgramIsWinhlp32InTheWindowsDirectory)
{
    char directory[MAX_PATH] = {};
    ASSERT_NE(::GetWindowsDirectoryA(directory, MAX_PATH), 0u);
    const std::string path(HelpProgramPath());
    EXPECT_EQ(path, std::string(directory) + "\\winhlp32.exe");
    EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "no help program at " << path;
}

} // namespace
