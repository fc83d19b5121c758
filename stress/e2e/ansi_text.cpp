#include "stress/e2e/ansi_text.h"

#include <windows.h>

#include "testing/e2e/remote_window.h"
#include "testing/win32/utf16_text.h"

std::wstring FromAnsiCodePage(const std::string& ansi)
{
    if (ansi.empty())
        return std::wstring();
    const int units = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), units);
    return wide;
}

bool SetRemoteUtf16Text(HWND hWnd, const std::wstring& text)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                 kSendLimitMs, &result) != 0;
}

std::optional<std::string> ToAnsiCodePage(const std::string& utf8)
{
    if (utf8.empty())
        return std::string();
    const std::optional<std::wstring> utf16 = ToUtf16(utf8);
    if (!utf16)
        return std::nullopt;
    const std::wstring& wide = *utf16;
    const int units = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, ansi.data(), length, nullptr,
                          &usedDefault);
    if (usedDefault)
        return std::nullopt;
    return ansi;
}
