#pragma once

// Wine 8 takes a whole process down with a SIGSEGV when the process ends
// while one of its threads is still starting: the server stops that thread
// inside Wine's own start-up code, before it runs anything of the program.
// GoogleTest starts such a thread (to watch the main thread) when the first
// test begins, so a test program that ends a few milliseconds later crashed,
// on a busy machine, after its test had passed. A thread has started once it
// runs the program's thread-attach callback (DLL_THREAD_ATTACH), which
// comes before anything else the thread runs.

#include <windows.h>

// Waits up to `limitMs` until every other thread of this process has
// started; false when one still has not.
bool WaitForThreadsToStart(DWORD limitMs);
