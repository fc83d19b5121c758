#pragma once

#include "password_inputs.h"

#include <string>
#include <string_view>
#include <vector>

// The frozen passwords (data/password-vectors.tsv): inputs in the bytes of a
// code page and the password they must always give.
struct PasswordVector {
    int codePage;
    PasswordInputs inputs;
    std::string password;
    int line;
};

// Parses the vector file's text; throws std::invalid_argument naming the line
// of anything malformed.
std::vector<PasswordVector> ParsePasswordVectors(std::string_view text);

// The vectors compiled into the test program.
const std::vector<PasswordVector>& FrozenPasswordVectors();

// True when all three texts are ASCII, so the password is the same under
// every code page.
bool IsAsciiOnly(const PasswordVector& vector);

// The code page of the test locale that LC_ALL names ("en_US..." 1252,
// "ru_RU..." 1251, "ja_JP..." 932), or 0 for any other: the code page of the
// vectors a program started in that locale must give.
int TestLocaleCodePage();

// The texts and options as the file writes them, for failure messages.
std::string DescribeInputs(const PasswordInputs& inputs);
std::string QuoteBytes(std::string_view bytes);
