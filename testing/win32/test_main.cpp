// The main of every Windows test program: GoogleTest's, with a wait on the
// way out (from main, or from std::exit in a death test's child) until every
// thread the program started has got through its start-up, since Wine
// crashes a process that ends before that (thread_starts.h).

#include "testing/win32/thread_starts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr DWORD kThreadStartLimitMs = 10000;

void WaitForThreadsOnTheWayOut()
{
    if (!WaitForThreadsToStart(kThreadStartLimitMs))
        std::fprintf(stderr, "test program: a thread has not started after %lu ms; ending anyway\n",
                     static_cast<unsigned long>(kThreadStartLimitMs));
}

} // namespace

int main(int argc, char** argv)
{
    std::atexit(&WaitForThreadsOnTheWayOut);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
