#include "testing/stand_ins/fake_help_viewer.h"

#include "testing/files/whole_file.h"
#include "testing/win32/thread_windows.h"

namespace {

constexpr char kViewerClass[] = "MS_WINHELP";
// The tag WinHelpA puts on its WM_COPYDATA.
constexpr ULONG_PTR kWinHelpTag = 0xA1DE505;

// The request record WinHelpA sends; the help file's path follows it.
#pragma pack(push, 1)
struct WinHelpRecord {
    WORD cbData;
    WORD usCommand;
    DWORD ulTopic;
    DWORD ulReserved;
    WORD offszHelpFile;
    WORD offabData;
};
#pragma pack(pop)

} // namespace

FakeHelpViewer::FakeHelpViewer()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kViewerClass;
    ::RegisterClassA(&windowClass);
    m_hWnd = ::CreateWindowExA(0, kViewerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FakeHelpViewer::~FakeHelpViewer()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK FakeHelpViewer::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* viewer = reinterpret_cast<FakeHelpViewer*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (message != WM_COPYDATA || viewer == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData != kWinHelpTag || data->cbData < sizeof(WinHelpRecord))
        return FALSE;
    const auto* record = static_cast<const WinHelpRecord*>(data->lpData);
    HelpRequest request;
    request.owner = reinterpret_cast<HWND>(wParam);
    request.command = record->usCommand;
    request.topic = record->ulTopic;
    if (record->offszHelpFile != 0 && record->offszHelpFile < data->cbData) {
        const char* path = static_cast<const char*>(data->lpData) + record->offszHelpFile;
        request.helpFile.assign(path, strnlen(path, data->cbData - record->offszHelpFile));
    }
    viewer->m_requests.push_back(request);
    return TRUE;
}

bool FakeHelpViewer::WaitForRequests(std::size_t count, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (m_requests.size() < count) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return false;
        PumpMessages(timeoutMs - elapsed);
    }
    return true;
}

UnstartableHelpViewer::UnstartableHelpViewer(const std::string& directory) : m_path(directory + "winhlp32.exe")
{
    WriteWholeFile(m_path, "not a program\r\n");
}

UnstartableHelpViewer::~UnstartableHelpViewer()
{
    ::DeleteFileA(m_path.c_str());
}
