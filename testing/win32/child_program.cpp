#include "testing/win32/child_program.h"

#include <vector>

namespace {

struct WindowSearch {
    DWORD processId;
    const std::function<bool(HWND)>& matches;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM param)
{
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    if (owner != search.processId || !::IsWindowVisible(hWnd) || !search.matches(hWnd))
        return TRUE;
    search.found = hWnd;
    return FALSE;
}

} // namespace

HWND VisibleWindowOf(DWORD processId, const std::function<bool(HWND)>& matches)
{
    WindowSearch search{processId, matches, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ChildProcess::Start(const std::string& commandLine, const std::string& directory)
{
    Kill();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          directory.empty() ? nullptr : directory.c_str(), &startup, &info))
        return false;
    ::CloseHandle(info.hThread);
    m_process.Reset(info.hProcess);
    m_processId = info.dwProcessId;
    return true;
}

HWND ChildProcess::WaitForWindow(const char* className, const char* caption, DWORD timeoutMs) const
{
    const auto matches = [&](HWND hWnd) {
        char name[64] = {};
        ::GetClassNameA(hWnd, name, sizeof name);
        if (lstrcmpA(name, className) != 0)
            return false;
        if (caption == nullptr)
            return true;
        char text[256] = {};
        ::GetWindowTextA(hWnd, text, sizeof text);
        return lstrcmpA(text, caption) == 0;
    };
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (const HWND found = VisibleWindowOf(m_processId, matches))
            return found;
        if (::GetTickCount() - start >= timeoutMs || !m_process ||
            ::WaitForSingleObject(m_process.Get(), 0) == WAIT_OBJECT_0)
            return nullptr;
        ::Sleep(20);
    }
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs)
{
    if (!m_process || ::WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(m_process.Get(), &code);
    return code;
}

void ChildProcess::Kill()
{
    if (m_process && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_process.Get(), 1);
        ::WaitForSingleObject(m_process.Get(), 5000);
    }
    m_process.Reset();
    m_processId = 0;
}

std::string TestProgramDirectory()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of("\\/") + 1);
}
