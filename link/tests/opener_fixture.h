#pragma once

// What the tests of the opener and of the label's clicks share: a browser
// stand-in for the whole test (so nothing can reach a real browser), an
// address the shell cannot open, and the registry's ".htm" class pointed at
// a class of the test's own, all put back afterwards.

#include <windows.h>

#include <optional>
#include <string>

#include "testing/stand_ins/browser_stand_in.h"
#include "testing/stand_ins/registry_guard.h"
#include "testing/win32/win_test.h"

// No handler is registered for this scheme: the shell answers
// SE_ERR_NOASSOC, a code WinExec never gives.
constexpr char kUnopenable[] = "mirrowin-test-no-handler:page";

// The class the tests register for ".htm".
constexpr char kTestPageClass[] = "MirrowinLinkTest.Page";

constexpr DWORD kOpenWaitMs = 5000;

// What the shell alone gives for `address`.
int ShellResult(const char* address);

class OpenerTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // ".htm" names `className`; the class gets `command` as its open command
    // (no command key when null). Undone when the test ends or at the next
    // call.
    void RegisterPageClass(const std::string& className, const char* command);
    // ".htm" names `className`, which is not registered here.
    void PointHtmAt(const std::string& className);

    std::optional<BrowserStandIn> m_browser;

private:
    std::optional<ScopedRegistryValue> m_htm;
    std::optional<ScopedRegistryValue> m_class;
};
