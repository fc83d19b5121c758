#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Inputs for comparing the live dialog with mirrowin-cli: texts a user of
// a Windows system in the given ANSI code page could type (UTF-8 here; each
// side converts them itself), with blanks, stops, commas, tabs, symbols and
// the letters whose upper-casing the code page decides, Max Chars mostly
// from 0 to 17 and sometimes outside, digits on and off. The same code page,
// seed and count always give the same cases.
struct AgreementInput {
    std::string otherInfo;
    std::string keyPhrase;
    std::string login;
    int maxChars = 8;
    bool allowDigits = false;
};

// The code pages there are characters for: 1252, 1251 and 932.
bool HasAgreementCharacters(int codePage);

std::vector<AgreementInput> GenerateAgreementInputs(int codePage, std::uint64_t seed, int count);
