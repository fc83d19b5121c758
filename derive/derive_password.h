#pragma once

#include "derive/case_table.h"
#include "derive/password_inputs.h"

#include <string>

// The password for `inputs`: block 0, then block 1 when nMaxChars is above 8,
// then one space, cut after nMaxChars characters. nMaxChars from 0 to the
// composed text's length (9 or 17) gives that many characters; any other value
// (negative, or beyond the composed text) gives the composed text uncut.
// Never fails.
std::string DerivePassword(const PasswordInputs& inputs, const CaseTable& caseTable);

// The same with the process-wide case table (see ProcessCaseTable).
std::string DerivePassword(const PasswordInputs& inputs);
