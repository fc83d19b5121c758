#pragma once

#include "derive/case_table.h"

#include <optional>

// The case table of a Windows code page built from the system's own data: the
// code page's characters from its converter (glibc iconv) and their case from
// Unicode (a UTF-8 locale). Nothing when the code page is not supported or the
// system lacks the converter or the locale.
//
// A single byte is a lower-case letter when its character is. A byte or a
// two-byte character upper-cases only to its character's two-way partner, and
// only when the code page holds that capital exactly, as one byte that is not
// a lead byte (for a single byte) or as one two-byte character (for a pair).
std::optional<CaseTable> BuildLinuxCaseTable(int codePage);
