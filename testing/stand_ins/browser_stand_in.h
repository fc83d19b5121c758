#pragma once

// While a BrowserStandIn lives, Wine's browser launcher runs our stand-in
// script and nothing else (the only entry of its "Browsers" list). The
// script records the address it was given and opens nothing.

#include <optional>
#include <string>

#include "testing/stand_ins/registry_guard.h"

class BrowserStandIn {
public:
    BrowserStandIn();
    ~BrowserStandIn();

    bool Ready() const { return m_browsers.Applied(); }
    // The address the browser was given, once it comes (within `timeoutMs`).
    std::optional<std::string> WaitForAddress(DWORD timeoutMs) const;
    // The same without waiting: nullopt while nothing was opened.
    std::optional<std::string> OpenedAddress() const;

private:
    ScopedRegistryValue m_browsers;
};
