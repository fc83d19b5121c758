#pragma once

// Message boxes: reading one (in this process or another) and catching every
// box this thread shows while a catcher lives, answering it at once.

#include <windows.h>

#include <string>
#include <vector>

struct MessageBoxContent {
    std::string caption;
    std::string text;
    // MB_ICONEXCLAMATION, MB_ICONHAND, MB_ICONQUESTION, MB_ICONASTERISK, or 0
    // for no icon (or one we do not know). Known only for a box of this
    // process: icon handles do not compare across processes under Wine.
    UINT icon = 0;
    // The ids of its buttons (IDOK, IDCANCEL...), in the box's order.
    std::vector<int> buttons;
    HWND owner = nullptr;
    // Whether the owner accepted input while the box was up.
    bool ownerEnabled = false;
};

// A message box of this or another process: its class is "#32770" and its
// text is the static control 0xFFFF.
bool IsMessageBox(HWND hWnd);
MessageBoxContent ReadMessageBox(HWND box);
// Presses the box's button `id` (posted, so it works across processes).
void AnswerMessageBox(HWND box, int id);

class MessageBoxCatcher {
public:
    // Every box this thread shows from now on is read and answered with
    // `answer`.
    explicit MessageBoxCatcher(int answer = IDOK);
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;
    ~MessageBoxCatcher();

    const std::vector<MessageBoxContent>& Boxes() const { return m_boxes; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR timer, DWORD);
    void Catch();

    int m_answer;
    UINT_PTR m_timer;
    std::vector<MessageBoxContent> m_boxes;
    std::vector<HWND> m_answered;
};
