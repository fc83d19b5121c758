#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
// The system's headers rename LoadString; every unit must see the same name.
#include <windows.h>
#endif

// 8-bit text in the system's ANSI code page, ending in a zero byte and holding
// none inside; lengths count bytes. A value type: copies are independent.
class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text != nullptr ? text : "") {}
    // A zero byte inside `text` ends it.
    CString(std::string_view text) : m_text(text.substr(0, text.find('\0'))) {}

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const char* text) { return *this += CString(text); }
    CString& operator+=(char c) { if (c != '\0') m_text += c; return *this; }

    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& left, const CString& right) { return left.m_text == right.m_text; }
    friend bool operator==(const CString& left, const char* right) { return left.m_text == (right != nullptr ? right : ""); }

    // printf-style formatting into this string, of any length.
    void Format(const char* format, ...);

    // Loads a string resource of the running module (Windows only). False,
    // with the text emptied, when there is no such string.
    bool LoadString(unsigned int id);

private:
    std::string m_text;
};
