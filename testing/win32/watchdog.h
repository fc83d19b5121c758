#pragma once

#include <windows.h>

#include <string>

// Ends the process with exit code 3 and a message on stderr when armed for
// longer than its limit: the last resort for a test that hangs inside a
// handler, where nothing on its own thread can run any more.
void ArmWatchdog(const std::string& what, DWORD limitMs);
void DisarmWatchdog();
