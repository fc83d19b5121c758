// The dialog's part of the secret scan, driven over standard input and
// output by the scanner (a Linux program): reads the other information, the
// key phrase and the login (UTF-8 lines), types them into the real program
// as a user would, presses "&Create Password..." with Max Chars 16 and
// digits, writes "password <the password>", closes the program with Esc,
// writes "closed", and waits for the end of its input before it ends: the
// scan runs in between, while the program's profile is still there.

#include <windows.h>

#include <iostream>
#include <optional>
#include <string>

#include "app/resource.h"
#include "stress/e2e/ansi_text.h"
#include "testing/e2e/remote_window.h"
#include "testing/e2e/running_program.h"
#include "testing/win32/watchdog.h"

namespace {

constexpr DWORD kSessionLimitMs = 120000;

int Fail(const char* why)
{
    std::cout << "failed " << why << std::endl;
    return 1;
}

} // namespace

int main()
{
    ArmWatchdog("the dialog's part of the secret scan", kSessionLimitMs);
    std::string lines[3];
    for (std::string& line : lines) {
        if (!std::getline(std::cin, line))
            return Fail("to read the three texts");
    }
    const std::optional<std::string> other = ToAnsiCodePage(lines[0]);
    const std::optional<std::string> key = ToAnsiCodePage(lines[1]);
    const std::optional<std::string> login = ToAnsiCodePage(lines[2]);
    if (!other || !key || !login)
        return Fail("to convert the texts to the ANSI code page");

    RunningProgram program("secret_session");
    if (!program.Start())
        return Fail("to start the program");
    program.SetText(IDC_OTHER_INFO, *other);
    program.SetText(IDC_KEY_PHRASE, *key);
    program.SetText(IDC_LOGIN, *login);
    program.SetText(IDC_MAX_CHARS, "16");
    program.SetChecked(IDC_ALLOW_DIGITS, true);
    program.Click(IDC_CREATE_PASSWORD);
    std::cout << "password " << program.Text(IDC_PASSWORD) << std::endl;

    PostKey(RemoteFocus(program.Dialog()), VK_ESCAPE);
    if (!program.WaitForExit(10000))
        return Fail("to close the program with Esc");
    std::cout << "closed" << std::endl;

    std::string rest;
    while (std::getline(std::cin, rest)) {
    }
    DisarmWatchdog();
    return 0;
}
