#include "stress/e2e/press.h"

#include "app/resource.h"
#include "testing/e2e/remote_window.h"
#include "testing/win32/message_box_catcher.h"

namespace {

// No password holds these characters, so the field shows it only until the
// press rewrites it.
const char kNotYetPressed[] = "(not yet pressed)";

} // namespace

PressOutcome PressCreatePassword(RunningProgram& program, DWORD timeoutMs)
{
    PressOutcome outcome;
    program.SetText(IDC_PASSWORD, kNotYetPressed);
    program.PostClick(IDC_CREATE_PASSWORD);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < timeoutMs) {
        if (const HWND box = WaitForMessageBoxOf(program.ProcessId(), 0)) {
            outcome.boxes.push_back(ReadMessageBox(box).text);
            AnswerMessageBox(box, IDOK);
            WaitUntil([&] { return !::IsWindow(box); }, 2000);
            continue;
        }
        const std::string shown = program.Text(IDC_PASSWORD);
        if (shown != kNotYetPressed) {
            outcome.done = true;
            outcome.password = shown;
            return outcome;
        }
        ::Sleep(5);
    }
    return outcome;
}
