#pragma once

#include <string>

// The frozen password (testing/vectors/password-vectors.tsv) of ASCII
// inputs; a test failure, and an empty text, when the file has no such line.
std::string FrozenPassword(const std::string& otherInfo, const std::string& keyPhrase, const std::string& login,
                           int maxChars, int allowDigits);
