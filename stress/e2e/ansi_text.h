#pragma once

#include <windows.h>

#include <optional>
#include <string>

// UTF-8 text in the ANSI code page of this process, converted by the system
// as it converts what a user types; nothing when the code page does not hold
// every character exactly (no best fit, no default character).
std::optional<std::string> ToAnsiCodePage(const std::string& utf8);

// Bytes of the ANSI code page of this process as UTF-16.
std::wstring FromAnsiCodePage(const std::string& ansi);

// WM_SETTEXT with UTF-16 text: the system gives it to the other program as
// it gives what a user types or pastes, converting it for an ANSI window.
bool SetRemoteUtf16Text(HWND hWnd, const std::wstring& text);
