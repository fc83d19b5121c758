// Opening an address in the user's browser, and explaining a failure.

#include "link/link_label.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "link/browser_command.h"
#include "link/open_error_text.h"

namespace {

constexpr char kOpenCommandKey[] = "\\shell\\open\\command";

// A class name is at most MAX_PATH - 1 characters (it comes through the
// registry's value buffer): its open command key always fits.
static_assert(MAX_PATH - 1 + sizeof kOpenCommandKey <= kBrowserCommandSize);

bool IsAnsiLeadByte(unsigned char byte)
{
    return ::IsDBCSLeadByte(byte) != FALSE;
}

} // namespace

int CLinkLabel::OpenLink(LPCTSTR lpszAddress, int nShowCmd)
{
    const HINSTANCE shell = ::ShellExecuteA(nullptr, "open", lpszAddress, nullptr, nullptr, nShowCmd);
    const int shellResult = static_cast<int>(reinterpret_cast<INT_PTR>(shell));
    if (shellResult > 32)
        return shellResult;

    // The buffer holds in turn the class registered for ".htm", the path of
    // its open command key, and the command line to run.
    char command[kBrowserCommandSize];
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", command) != ERROR_SUCCESS)
        return shellResult;
    std::memcpy(command + std::strlen(command), kOpenCommandKey, sizeof kOpenCommandKey);
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, command, command) != ERROR_SUCCESS)
        return shellResult;

    // A command line that would not fit is not run.
    if (!ComposeBrowserCommand(command, lpszAddress, IsAnsiLeadByte, command))
        return shellResult;
    return static_cast<int>(::WinExec(command, static_cast<UINT>(nShowCmd)));
}

LONG CLinkLabel::ReadRegistryDefault(HKEY hKeyRoot, LPCTSTR lpszSubKey, LPTSTR lpszValue)
{
    HKEY opened = nullptr;
    const LONG openResult = ::RegOpenKeyExA(hKeyRoot, lpszSubKey, 0, KEY_QUERY_VALUE, &opened);
    if (openResult != ERROR_SUCCESS)
        return openResult;
    const ScopedKey key(opened);

    char value[MAX_PATH];
    LONG size = MAX_PATH;
    const LONG result = ::RegQueryValueA(key.Get(), nullptr, value, &size);
    if (result != ERROR_SUCCESS)
        return result;
    // A value stored without its zero must not carry the copy past the buffer.
    const std::size_t length = strnlen(value, static_cast<std::size_t>(std::min<LONG>(size, MAX_PATH)));
    if (length >= MAX_PATH)
        return ERROR_MORE_DATA;
    std::memcpy(lpszValue, value, length);
    lpszValue[length] = '\0';
    return ERROR_SUCCESS;
}

void CLinkLabel::ShowOpenError(int nError)
{
    AfxMessageBox(OpenErrorMessage(nError).c_str(), MB_ICONEXCLAMATION);
}
