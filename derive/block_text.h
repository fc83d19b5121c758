#pragma once

#include "derive/case_table.h"
#include "derive/password_inputs.h"

#include <cstddef>
#include <string>

// The text one password block is hashed from: the other information, the key
// phrase, the login and the block suffix ("%dqv%d" of the block number and the
// number plus one) joined with nothing between them, without spaces, full
// stops and commas, upper-cased by the case table.

// An upper bound of the block text's length in bytes (the length before
// stripping).
std::size_t BlockTextCapacity(const PasswordInputs& inputs, int blockNumber);

// Writes the block text to `out`, which holds BlockTextCapacity() bytes, and
// returns its length.
std::size_t WriteBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable,
                           unsigned char* out);

// The block text as a string.
std::string PrepareBlockText(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable);
