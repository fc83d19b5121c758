#pragma once

// The hand cursor of the link label.

#include "framework/framework.h"

// The system help program, whose cursor 106 is a hand: the Windows
// directory followed by "\winhlp32.exe"; empty when the directory does not
// fit in MAX_PATH.
CString HelpProgramPath();

// A copy of cursor 106 of the module `helpProgram`; when that gives none (the
// help program of current systems, and Wine's, has no cursors), a copy of
// the system's own hand cursor; null only when both fail. The copy stays
// valid after the module is freed.
ScopedCursor CopyHandCursor(LPCSTR helpProgram);
