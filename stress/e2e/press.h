#pragma once

// One press of "&Create Password..." in the real program, whatever it
// answers: every message box it raises is read and answered with OK, and the
// press counts as done once the Password field has been rewritten.

#include <windows.h>

#include <string>
#include <vector>

#include "testing/e2e/running_program.h"

struct PressOutcome {
    bool done = false;                // the Password field was rewritten in time
    std::vector<std::string> boxes;   // the texts of the boxes it raised, in order
    std::string password;             // the Password field afterwards
};

PressOutcome PressCreatePassword(RunningProgram& program, DWORD timeoutMs = 10000);
