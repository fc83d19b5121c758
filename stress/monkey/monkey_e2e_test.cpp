// The seeded monkey on the live dialog (see monkey.h). MIRROWIN_MONKEY_EVENTS
// sets how many events (CI runs a short run), MIRROWIN_MONKEY_SEED the seed;
// a failure names both and the event that broke the program, so the run can
// be repeated exactly.

#include <cstdlib>
#include <iostream>
#include <string>

#include "stress/monkey/monkey.h"
#include "testing/e2e/remote_window.h"
#include "testing/win32/watchdog.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDefaultEvents = 1500;
constexpr std::uint64_t kDefaultSeed = 20260107;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

TEST(Monkey, SeededEventsLeaveTheProgramAliveAndAnswering)
{
    const int events = static_cast<int>(FromEnvironment("MIRROWIN_MONKEY_EVENTS", kDefaultEvents));
    const std::uint64_t seed = FromEnvironment("MIRROWIN_MONKEY_SEED", kDefaultSeed);
    // Generous: an event takes a few milliseconds, a restart under a second.
    ArmWatchdog("the monkey run of seed " + std::to_string(seed), 60000 + static_cast<DWORD>(events) * 100);

    const BrowserStandIn browser;
    ASSERT_TRUE(browser.Ready());
    FakeHelpViewer helpViewer;
    RunningProgram program("monkey");
    ASSERT_TRUE(program.Start());

    MonkeyTally tally;
    const DWORD start = ::GetTickCount();
    const std::string failure = RunMonkey(program, seed, events, browser, helpViewer, tally);
    const DWORD elapsed = ::GetTickCount() - start;
    std::cout << "seed " << seed << ": " << tally.events << " of " << events << " events survived in " << elapsed
              << " ms; " << tally.restarts << " restarts after closing events, " << tally.boxesAnswered
              << " message boxes answered, About box opened " << tally.aboutOpened << " times, "
              << tally.linksOpened << " links opened in the browser stand-in, " << tally.helpRequests
              << " help requests\n";
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_TRUE(program.IsRunning()) << "seed " << seed;
    EXPECT_NE(SendRemote(program.Dialog(), WM_NULL), -1) << "seed " << seed << ": the dialog does not answer";
    DisarmWatchdog();
}

} // namespace
