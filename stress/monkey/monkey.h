#pragma once

// A monkey on the live dialog of the real program: seeded random user events
// (typed characters and keys, clicks on the visible buttons and the check
// box, clicks into the fields, the arrows of Max Chars, the pointer over and
// clicks on the link label, pasted texts, the About box from the system
// menu, minimising and restoring, F1, the close box) sent to whichever of the
// program's windows a user would reach: a message box first, then the About
// box, then the main dialog. After every event the program must have
// handled it within a limit; a program that a closing event ended is
// started again, one that ended otherwise is a failure. Alt+F4 is not among
// the events.

#include <cstdint>
#include <string>

#include "testing/e2e/running_program.h"
#include "testing/stand_ins/browser_stand_in.h"
#include "testing/stand_ins/fake_help_viewer.h"

struct MonkeyTally {
    int events = 0;
    int restarts = 0;       // closed by an event and started again
    int boxesAnswered = 0;  // "Please enter an integer." boxes
    int aboutOpened = 0;
    int linksOpened = 0;    // addresses the browser stand-in was given
    std::size_t helpRequests = 0;
};

// Runs `count` events from `seed`. Returns an empty text when the program
// handled every one, else the seed, the event and what went wrong, with the
// events before it.
std::string RunMonkey(RunningProgram& program, std::uint64_t seed, int count, const BrowserStandIn& browser,
                      FakeHelpViewer& helpViewer, MonkeyTally& tally);
