#include "testing/win32/thread_starts.h"

#include <tlhelp32.h>

#include <atomic>

namespace {

// The threads that have started and not yet ended, by id. More threads than
// this at once are more than any test makes: one not recorded only makes the
// wait run to its limit.
std::atomic<DWORD> g_startedThreads[256];

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID)
{
    const DWORD self = ::GetCurrentThreadId();
    if (reason == DLL_THREAD_ATTACH) {
        for (std::atomic<DWORD>& slot : g_startedThreads) {
            DWORD empty = 0;
            if (slot.compare_exchange_strong(empty, self))
                return;
        }
    } else if (reason == DLL_THREAD_DETACH) {
        for (std::atomic<DWORD>& slot : g_startedThreads) {
            DWORD mine = self;
            if (slot.compare_exchange_strong(mine, 0))
                return;
        }
    }
}

bool HasStarted(DWORD thread)
{
    for (const std::atomic<DWORD>& slot : g_startedThreads) {
        if (slot.load() == thread)
            return true;
    }
    return false;
}

// True when every thread of this process but the caller's has started;
// false also when the threads cannot be listed.
bool AllOtherThreadsStarted()
{
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    const DWORD process = ::GetCurrentProcessId();
    const DWORD self = ::GetCurrentThreadId();
    bool allStarted = true;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot, &entry); more && allStarted; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self)
            allStarted = HasStarted(entry.th32ThreadID);
    }
    ::CloseHandle(snapshot);
    return allStarted;
}

} // namespace

// The loader calls the callbacks of this section for every thread that
// starts or ends (the C runtime's own TLS support lists them).
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK kThreadStartsCallback = &OnThreadEvent;

bool WaitForThreadsToStart(DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    while (!AllOtherThreadsStarted()) {
        if (::GetTickCount() - start >= limitMs)
            return false;
        ::Sleep(1);
    }
    return true;
}
