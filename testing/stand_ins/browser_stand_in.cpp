#include "testing/stand_ins/browser_stand_in.h"

#include "testing/files/whole_file.h"
#include "testing/stand_ins/recorded_file.h"
#include "testing/win32/utf16_text.h"
#include "testing/win32/wine_path.h"

namespace {

// Written by CMake: the stand-in and the file it writes, as Linux paths.
const std::string kOpenedFile = WinePath(LINK_BROWSER_OPENED_FILE);

// The stand-in writes one argument per line.
std::optional<std::string> AddressIn(std::optional<std::string> written)
{
    if (written && !written->empty() && written->back() == '\n')
        written->pop_back();
    return written;
}

} // namespace

BrowserStandIn::BrowserStandIn()
    // The launcher splits each entry of its list as a command line; Wine
    // reads the Linux path in it in Unicode.
    : m_browsers(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", "Browsers",
                 ToUtf16("\"" LINK_BROWSER_STAND_IN "\"").value_or(std::wstring()))
{
    ::DeleteFileA(kOpenedFile.c_str());
}

BrowserStandIn::~BrowserStandIn()
{
    ::DeleteFileA(kOpenedFile.c_str());
}

std::optional<std::string> BrowserStandIn::WaitForAddress(DWORD timeoutMs) const
{
    return AddressIn(WaitForFile(kOpenedFile, timeoutMs));
}

std::optional<std::string> BrowserStandIn::OpenedAddress() const
{
    return AddressIn(ReadWholeFile(kOpenedFile));
}
