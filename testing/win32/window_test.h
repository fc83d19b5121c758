#pragma once

// The fixture of every test on real windows: the test application is set up,
// a watchdog ends the whole test program if one test runs too long (a hang
// inside a handler cannot be undone from the same thread), and whatever a
// test leaves behind (windows, queued messages, the main window) is cleared
// and reported.

#include <gtest/gtest.h>

#include "testing/win32/test_app.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestApp& App() { return *m_app; }

    // The watchdog's limit for one test, in milliseconds.
    static constexpr DWORD kTestDeadlineMs = 15000;

private:
    TestApp* m_app = nullptr;
};
