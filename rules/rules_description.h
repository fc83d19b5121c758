#pragma once

#include "rules/password_rules.h"
#include "rules/setting_choice.h"

#include <string>
#include <string_view>

// What a site's rules ask for, in words for the user ("8 to 16 characters,
// an upper-case letter and a symbol"); empty when they ask for nothing.
std::string DescribeRules(const PasswordRules& rules);

// What a password lacks of the rules, in the same words ("an upper-case
// letter and a symbol", "at most 12 characters and no digits"); empty when
// it meets them.
std::string DescribeUnmetRules(std::string_view password, const PasswordRules& rules);

// Why a choice was refused, naming the site as `who` ("this site", or its
// name): "this site asks for at least 20 characters; a Mirrowin password has
// at most 16 and a symbol". Empty when the choice was not refused.
std::string DescribeRefusal(const SettingChoice& choice, const PasswordRules& rules, std::string_view who);
