#include "testing/win32/wine_path.h"

#include "testing/win32/utf16_text.h"

#include <windows.h>

#include <cstdio>

std::string WinePath(const std::string& unixPath)
{
    // Wine's kernel32 names it as Wine does: the deepest drive whose folder
    // holds the file wins. The result is the caller's to free.
    using DosFileName = WCHAR*(CDECL*)(const char*);
    const auto dosFileName = reinterpret_cast<DosFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    WCHAR* wide = dosFileName != nullptr ? dosFileName(unixPath.c_str()) : nullptr;
    if (wide == nullptr) {
        std::fprintf(stderr, "WinePath: Wine gives no name for %s\n", unixPath.c_str());
        return {};
    }
    BOOL lossy = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lossy);
    std::string path(size > 0 ? size : 1, '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, path.data(), size, nullptr, &lossy);
    ::HeapFree(::GetProcessHeap(), 0, wide);
    if (size <= 0 || lossy) {
        std::fprintf(stderr, "WinePath: code page %u cannot write Wine's name for %s\n", ::GetACP(), unixPath.c_str());
        return {};
    }
    path.resize(size - 1);
    return path;
}

std::string WinePathOfVariable(const char* name)
{
    const std::wstring wideName = ToUtf16(name).value_or(std::wstring());
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
    return WinePath(ToUtf8(value));
}
