#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Inputs for comparing the live dialog with mirrowin-cli: texts a user of
// a Windows system in the given ANSI code page could type (UTF-8 here; each
// side converts them itself), with blanks, stops, commas, tabs, symbols and
// the letters whose upper-casing the code page decides, Max Chars mostly
// from 2 to 17 and sometimes outside (below 0, above 17), digits on and off. The same code page,
// seed and count always give the same cases.
struct AgreementInput {
    std::string otherInfo;
    std::string keyPhrase;
    std::string login;
    int maxChars = 8;
    bool allowDigits = false;
};

// The code pages there are characters for: every code page of mirrowin-cli.
bool HasAgreementCharacters(int codePage);

// How a letter the code page holds only as a letter and combining marks
// (1258, 1255) is typed: as those characters, one after the other, as the
// system's keyboard sends them; or as the one character they make up, which
// the Windows program cannot be given (its field reads it as '?').
enum class Typing { AsTheKeyboardSendsIt, AsOneCharacter };

std::vector<AgreementInput> GenerateAgreementInputs(int codePage, std::uint64_t seed, int count,
                                                    Typing typing = Typing::AsTheKeyboardSendsIt);

// The same inputs, except that now and then a text holds one more character
// from outside the code page's alphabet (another script, an emoji, a mark the
// code page lacks or could only approximate), so that a front end converting
// text itself must refuse exactly the inputs mirrowin-cli refuses.
std::vector<AgreementInput> GenerateMixedAgreementInputs(int codePage, std::uint64_t seed, int count);
