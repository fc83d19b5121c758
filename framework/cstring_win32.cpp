#include "framework/cstring.h"

#include "framework/cwinapp.h"

bool CString::LoadString(unsigned int id)
{
    // With a zero buffer size the system hands out a pointer to the
    // resource's own text (UTF-16) and its length; the A form converts.
    m_text.clear();
    const HINSTANCE module = AfxGetResourceHandle();
    const WCHAR* resource = nullptr;
    const int units = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (units <= 0)
        return false;
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, resource, units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, resource, units, text.data(), bytes, nullptr, nullptr);
    *this = CString(std::string_view(text));
    return !IsEmpty();
}
