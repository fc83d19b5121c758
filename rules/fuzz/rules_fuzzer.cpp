// Random rules texts through the reader and the choice: no crash, no
// undefined behaviour, no hang; a chosen password is its setting's own and
// meets the rules by both checks; a refusal has its words.
#include "rules/rules_description.h"
#include "rules/setting_choice.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PasswordRules rules = ReadPasswordRules(text);
    const PasswordInputs inputs{"example.com", "correct horse battery staple", "", static_cast<std::int32_t>(size % 19),
                                static_cast<std::int32_t>(size % 2)};
    const SettingChoice choice = ChooseSetting(inputs, rules, CaseTable());
    if (choice.refusal == ChoiceRefusal::None) {
        std::string password;
        if (SettingPassword(inputs, choice.setting, CaseTable(), password) != SiteRulesError::None ||
            password != choice.password || !MeetsRules(password, rules) || !CheckRules(password, rules).Met() ||
            !DescribeUnmetRules(password, rules).empty())
            std::abort();
    } else if (!choice.password.empty() || DescribeRefusal(choice, rules, "this site").empty()) {
        std::abort();
    }
    DescribeRules(rules);
    return 0;
}
