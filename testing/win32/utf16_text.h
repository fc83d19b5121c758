#pragma once

#include <optional>
#include <string>

// Between UTF-8 (the build's texts and Linux paths) and UTF-16 (what Wine
// and the system's wide functions take), converted by the system.

// UTF-8 text as UTF-16; nothing for text that is not UTF-8.
std::optional<std::wstring> ToUtf16(const std::string& utf8);

// UTF-16 text as UTF-8.
std::string ToUtf8(const std::wstring& utf16);
