#pragma once

// Where the message loops (CDialog's modal loop, CWinApp::Run) read their
// next message: GetMessageA on the thread's queue, unless a test has put
// another source in its place (to make reads fail, say).

#include <windows.h>

#include <functional>

// Answers as GetMessage does: -1 for a failure, 0 for WM_QUIT, else a
// message in `msg`.
using MessageSource = std::function<BOOL(MSG* msg)>;

// The next message for a loop of this thread, from its source.
BOOL GetLoopMessage(MSG* msg);

// Puts `source` in place of GetMessageA for this thread's loops while it
// lives; the source before it comes back after.
class ScopedMessageSource {
public:
    explicit ScopedMessageSource(MessageSource source);
    ScopedMessageSource(const ScopedMessageSource&) = delete;
    ScopedMessageSource& operator=(const ScopedMessageSource&) = delete;
    ~ScopedMessageSource();

private:
    MessageSource m_previous;
};
