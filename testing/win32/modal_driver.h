#pragma once

// Driving a dialog from inside its own modal loop: steps run one by one from
// a thread timer, each on a later tick (so the loop handles what a step
// posted before the next step looks), once the dialog's window is visible.
// The steps are expected to end the dialog; a dialog still running when the
// time limit passes is a test failure, and the driver closes it (and any
// message box over it) so the test goes on.

#include <functional>
#include <type_traits>
#include <vector>

#include "framework/framework.h"

// One step: an action run once, or a condition looked at on every tick until
// it holds (the driver's time limit bounds the wait).
class ModalStep {
public:
    template <class Action, std::enable_if_t<std::is_invocable_r_v<void, Action>, int> = 0>
    ModalStep(Action action) : m_run([action]() mutable { action(); return true; })
    {
    }
    static ModalStep Until(std::function<bool()> condition) { return ModalStep(std::move(condition), 0); }

    // True when the step is done.
    bool Run() { return m_run(); }

private:
    ModalStep(std::function<bool()> condition, int) : m_run(std::move(condition)) {}
    std::function<bool()> m_run;
};

// What DoModal returns when the driver had to end the dialog.
constexpr INT_PTR kEndedByDriver = -2;

// Runs `dialog.DoModal()` with `steps` and returns its result.
INT_PTR RunModal(CDialog& dialog, std::vector<ModalStep> steps, DWORD limitMs = 3000);

// Helpers for steps.
// Sends the dialog the WM_COMMAND a click on button `id` sends.
void ClickButton(CDialog& dialog, int id);
// Posts a key press (down and up) to the focused window, through the loop.
void PostKey(UINT virtualKey);
