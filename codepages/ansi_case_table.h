#pragma once

#include "derive/case_table.h"

// The case table of the system's ANSI code page, as the system upper-cases
// text in it. The start-up code builds it once and installs it for the
// process before the first derivation.
CaseTable BuildAnsiCaseTable();
