#include "framework/window_text.h"

#include <string>

CString ReadWindowText(HWND hWnd)
{
    const int length = ::GetWindowTextLengthA(hWnd);
    if (length <= 0)
        return CString();
    // The length may overstate double-byte text; the copy says what it wrote.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(hWnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return CString(std::string_view(text));
}
