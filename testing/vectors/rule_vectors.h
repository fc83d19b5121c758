#pragma once

#include "derive/password_inputs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The frozen site rules (testing/vectors/site-rule-vectors.tsv): ASCII
// inputs, Capital and Symbol, and the password they must always give, or the
// name of the reason they cannot (SiteRulesErrorName in rules/site_rules.h).
struct SiteRuleVector {
    PasswordInputs inputs;
    bool capital;
    std::string symbol; // "" or one byte
    std::string password;
    std::string refused; // "no-letter"...; empty when there is a password
    std::string note;
    int line;
};

// The frozen choices (testing/vectors/choice-vectors.tsv): a rules text and
// ASCII inputs with the user's Max Chars and Allow Digits, and the setting
// the choice must always take with its password, or the name of the reason
// it refuses (ChoiceRefusalName in rules/setting_choice.h).
struct ChoiceVector {
    std::string rules;
    PasswordInputs inputs;
    std::int32_t maxChars = 0;
    std::int32_t allowDigits = 0;
    bool capital = false;
    std::string symbol;
    std::string password;
    std::string refused;
    std::string note;
    int line;
};

// Parse the files' texts; throw std::invalid_argument naming the line of
// anything malformed.
std::vector<SiteRuleVector> ParseSiteRuleVectors(std::string_view text);
std::vector<ChoiceVector> ParseChoiceVectors(std::string_view text);

// The vectors compiled into the test program.
const std::vector<SiteRuleVector>& FrozenSiteRuleVectors();
const std::vector<ChoiceVector>& FrozenChoiceVectors();

// For failure messages: the line, its note and its inputs.
std::string DescribeSiteRuleVector(const SiteRuleVector& vector);
std::string DescribeChoiceVector(const ChoiceVector& vector);
