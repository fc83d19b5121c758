#pragma once

#include "derive/case_table.h"

#include <string>

// The whole table as text, one fact a line in byte order, so that two tables
// built in different ways can be compared line by line:
//   "lower E9 C9"     byte E9 is a lower-case letter, upper-cased to C9
//   "lead 81"         byte 81 is a lead byte
//   "pair 8281 8260"  the two-byte character 8281 upper-cases to 8260
std::string DescribeCaseTable(const CaseTable& table);
