// The opener on the real shell and registry: the shell first; when it fails,
// the command registered for ".htm" with the address appended; the shell's
// own code when no command can run; and the error box.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "link/link_label.h"
#include "link/tests/command_recorder.h"
#include "link/tests/opener_fixture.h"
#include "testing/stand_ins/registry_guard.h"

namespace {

using Opener = OpenerTest;

TEST_F(Opener, TheShellHandsAnHttpAddressToTheBrowserExactlyAndNothingElseRuns)
{
    const std::string address = "http://www.example.com/mirrowin/link-test.html?from=label&n=1";
    CommandRecorder recorder;
    RegisterPageClass(kTestPageClass, (CommandRecorder::QuotedProgram() + " \"%1\"").c_str());

    EXPECT_GT(CLinkLabel::OpenLink(address.c_str(), SW_SHOW), 32);
    EXPECT_EQ(m_browser->WaitForAddress(kOpenWaitMs), address);
    EXPECT_FALSE(recorder.WaitForCommandLine(0).has_value()) << "the registered command ran after the shell succeeded";
}

TEST_F(Opener, WhenTheShellFailsTheRegisteredCommandRunsCutAtItsPlaceholderWithTheAddress)
{
    ASSERT_LE(ShellResult(kUnopenable), 32) << "the shell must fail on the test address";
    const std::string program = CommandRecorder::QuotedProgram();
    const std::string address = kUnopenable;
    struct Case {
        const char* what;
        std::string registered;
        std::string expected;
    };
    const Case cases[] = {
        {"quoted placeholder", program + " -a \"%1\" -b", program + " -a  " + address},
        {"bare placeholder", program + " -a %1 -b", program + " -a  " + address},
        {"no placeholder", program + " -a", program + " -a " + address},
        {"both forms, the bare one first", program + " %1 \"%1\" -b", program + " %1  " + address},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandRecorder recorder;
        RegisterPageClass(kTestPageClass, c.registered.c_str());
        EXPECT_GT(CLinkLabel::OpenLink(address.c_str(), SW_SHOW), 32);
        EXPECT_EQ(recorder.WaitForCommandLine(kOpenWaitMs), c.expected);
    }
    EXPECT_FALSE(m_browser->OpenedAddress().has_value());
}

TEST_F(Opener, ARegisteredCommandAndAnAddressOf259CharactersEachFillTheCommandLine)
{
    std::string registered = CommandRecorder::QuotedProgram();
    registered.resize(MAX_PATH - 1, 'x');
    registered.replace(CommandRecorder::QuotedProgram().size(), 1, " ");
    const std::string address = kUnopenable + std::string(MAX_PATH - 1 - std::string(kUnopenable).size(), 'a');
    ASSERT_LE(ShellResult(address.c_str()), 32);

    CommandRecorder recorder;
    RegisterPageClass(kTestPageClass, registered.c_str());
    EXPECT_GT(CLinkLabel::OpenLink(address.c_str(), SW_SHOW), 32);
    EXPECT_EQ(recorder.WaitForCommandLine(kOpenWaitMs), registered + " " + address);
}

TEST_F(Opener, WhenNoCommandCanRunTheResultIsTheShellsCode)
{
    const std::string fits = CommandRecorder::QuotedProgram() + " \"%1\"";
    const std::string tooLong = kUnopenable + std::string(600, 'a');
    struct Case {
        const char* what;
        std::function<void()> registerClass;
        std::string address;
    };
    const Case cases[] = {
        {"the class has no command key", [&] { RegisterPageClass("MirrowinLinkTest.Bare", nullptr); }, kUnopenable},
        {"the class does not exist", [&] { PointHtmAt("MirrowinLinkTest.Missing"); }, kUnopenable},
        {"no class name", [&] { PointHtmAt(""); }, kUnopenable},
        {"the command line would not fit", [&] { RegisterPageClass(kTestPageClass, fits.c_str()); }, tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.registerClass();
        CommandRecorder recorder;
        const int shell = ShellResult(c.address.c_str());
        ASSERT_LE(shell, 32);
        EXPECT_EQ(CLinkLabel::OpenLink(c.address.c_str(), SW_SHOW), shell);
        EXPECT_FALSE(recorder.WaitForCommandLine(0).has_value());
    }
}

TEST_F(Opener, AFailedStartReturnsWinExecsCode)
{
    const std::string program = "\"Z:\\no-such-folder\\browser.exe\"";
    RegisterPageClass(kTestPageClass, (program + " \"%1\"").c_str());
    const int winExec = static_cast<int>(::WinExec((program + "  " + kUnopenable).c_str(), SW_SHOW));
    ASSERT_LE(winExec, 32);
    ASSERT_NE(winExec, ShellResult(kUnopenable)) << "the two codes must differ to tell them apart";
    EXPECT_EQ(CLinkLabel::OpenLink(kUnopenable, SW_SHOW), winExec);
}

// ReadRegistryDefault on keys of the test's own.
class RegistryDefault : public WindowTest {
protected:
    static constexpr char kKey[] = "Software\\MirrowinLinkTest\\Value";

    // A buffer of MAX_PATH bytes, with room behind it to see stray writes.
    std::vector<char> m_buffer = std::vector<char>(MAX_PATH + 16, '#');

    bool BufferUntouched() const
    {
        return std::all_of(m_buffer.begin(), m_buffer.end(), [](char c) { return c == '#'; });
    }
};

TEST_F(RegistryDefault, CopiesTheDefaultValueUpToItsZero)
{
    const ScopedRegistryValue value(HKEY_CURRENT_USER, kKey, nullptr, "\"C:\\Browser\\browser.exe\" \"%1\"");
    ASSERT_TRUE(value.Applied());
    EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CURRENT_USER, kKey, m_buffer.data()), ERROR_SUCCESS);
    EXPECT_STREQ(m_buffer.data(), "\"C:\\Browser\\browser.exe\" \"%1\"");
    EXPECT_EQ(m_buffer[std::strlen(m_buffer.data()) + 1], '#') << "nothing is written after the zero";
}

TEST_F(RegistryDefault, TakesValuesOfUpTo259CharactersAndLeavesTheOutputAloneOtherwise)
{
    {
        const ScopedRegistryValue value(HKEY_CURRENT_USER, kKey, nullptr, std::string(MAX_PATH - 1, 'v'));
        EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CURRENT_USER, kKey, m_buffer.data()), ERROR_SUCCESS);
        EXPECT_EQ(std::string(m_buffer.data()), std::string(MAX_PATH - 1, 'v'));
    }
    std::fill(m_buffer.begin(), m_buffer.end(), '#');
    {
        const ScopedRegistryValue value(HKEY_CURRENT_USER, kKey, nullptr, std::string(MAX_PATH, 'v'));
        EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CURRENT_USER, kKey, m_buffer.data()), ERROR_MORE_DATA);
        EXPECT_TRUE(BufferUntouched());
    }
}

TEST_F(RegistryDefault, AMissingKeyGivesTheOpeningsCodeAndLeavesTheOutputAlone)
{
    EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CURRENT_USER, "Software\\MirrowinLinkTest\\None", m_buffer.data()),
              ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(BufferUntouched());
}

TEST_F(RegistryDefault, TheKeyPathMayBeTheOutputBuffer)
{
    const ScopedRegistryValue value(HKEY_CURRENT_USER, kKey, nullptr, "replaced the path");
    std::copy(std::begin(kKey), std::end(kKey), m_buffer.begin());
    EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CURRENT_USER, m_buffer.data(), m_buffer.data()), ERROR_SUCCESS);
    EXPECT_STREQ(m_buffer.data(), "replaced the path");
}

// The guard the tests above rely on to leave the prefix as they found it.
TEST_F(RegistryDefault, AGuardPutsBackTheValueItReplacedAndRemovesWhatItCreated)
{
    constexpr char kTree[] = "Software\\MirrowinLinkTest";
    auto read = [&](const char* key) -> std::optional<std::string> {
        std::fill(m_buffer.begin(), m_buffer.end(), '#');
        if (CLinkLabel::ReadRegistryDefault(HKEY_CURRENT_USER, key, m_buffer.data()) != ERROR_SUCCESS)
            return std::nullopt;
        return std::string(m_buffer.data());
    };
    {
        const ScopedRegistryValue outer(HKEY_CURRENT_USER, kKey, nullptr, "first");
        {
            const ScopedRegistryValue inner(HKEY_CURRENT_USER, kKey, nullptr, "second");
            const ScopedRegistryValue deeper(HKEY_CURRENT_USER, std::string(kKey) + "\\a\\b", nullptr, "deep");
            const ScopedRegistryValue named(HKEY_CURRENT_USER, kKey, "Named", "added");
            EXPECT_EQ(read(kKey), "second");
            EXPECT_EQ(read((std::string(kKey) + "\\a\\b").c_str()), "deep");
        }
        EXPECT_EQ(read(kKey), "first") << "the replaced value is back";
        EXPECT_NE(::RegGetValueA(HKEY_CURRENT_USER, kKey, "Named", RRF_RT_ANY, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS)
            << "the added value is gone";
        HKEY key = nullptr;
        EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + "\\a").c_str(), 0, KEY_READ, &key),
                  ERROR_SUCCESS)
            << "the keys the guard created are gone";
    }
    HKEY key = nullptr;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, kTree, 0, KEY_READ, &key), ERROR_SUCCESS);
}

using ErrorBox = WindowTest;

TEST_F(ErrorBox, ShowsTheFirstLineAnEmptyLineAndTheReasonUnderTheApplicationsName)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {26, "Unable to open hyperlink:\n\nA sharing violation occurred. "},
        {7, "Unable to open hyperlink:\n\nUnknown Error (7) occurred."},
        {-1, "Unable to open hyperlink:\n\nUnknown Error (-1) occurred."},
        {30, "Unable to open hyperlink:\n\nThe DDE transaction could not\nbe completed because other DDE "
             "transactions\nwere being processed."},
    };
    DialogTemplate t("Owner", 100, 50);
    CDialog dlg;
    dlg.InitModalIndirect(t.Get());
    MessageBoxCatcher boxes;
    HWND dialog = nullptr;
    RunModal(dlg, {[&] {
        dialog = dlg.m_hWnd;
        for (const Case& c : cases)
            CLinkLabel::ShowOpenError(c.code);
        dlg.EndDialog(IDOK);
    }});
    ASSERT_EQ(boxes.Boxes().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const MessageBoxContent& box = boxes.Boxes()[i];
        SCOPED_TRACE("code " + std::to_string(cases[i].code));
        EXPECT_EQ(box.caption, "link_window_tests");
        EXPECT_EQ(box.text, cases[i].text);
        EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
        EXPECT_EQ(box.owner, dialog) << "the box is modal to the dialog";
    }
}

} // namespace
