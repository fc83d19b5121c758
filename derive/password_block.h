#pragma once

#include "derive/case_table.h"
#include "derive/password_inputs.h"

#include <string>

// One block of the password: exactly 8 characters spelled from the block text
// of `blockNumber` (0 or 1), its hash and its byte sums. Reads the three texts
// and bAllowDigits; nMaxChars plays no part.
std::string MakePasswordBlock(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable);

// The same block written to `out` (8 characters, no terminator), without
// allocating for texts of ordinary length.
void WritePasswordBlock(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable, char* out);
