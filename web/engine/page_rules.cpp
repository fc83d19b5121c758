// The engine's entry points for a site's rules (rules/): Capital and Symbol
// after the password, the reader of password-rules texts, and the choice of
// the setting that meets them, the same one mirrowin-cli --rules takes.
#include "rules/rules_description.h"
#include "rules/setting_choice.h"
#include "web/engine/page_engine.h"

#include <cstdint>
#include <string_view>
#include <vector>

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

PasswordRules g_rules;
SettingChoice g_choice;
SiteRulesError g_siteRulesError = SiteRulesError::None;

} // namespace

// The rules for what follows, from `length` bytes of UTF-8 in the input
// buffer: one text, or several separated by zero bytes, each read on its own
// (a field's passwordrules, "minlength: 8", ...).
PAGE_EXPORT("read_rules") void ReadRules(std::uint32_t length)
{
    std::vector<std::string_view> texts;
    std::string_view input = PageInput(0, length);
    for (std::size_t zero; (zero = input.find('\0')) != std::string_view::npos; input.remove_prefix(zero + 1))
        texts.push_back(input.substr(0, zero));
    texts.push_back(input);
    g_rules = ReadPasswordRules(texts);
}

// What the rules read last ask for, in words, in the output (UTF-8): its
// length, 0 when they ask for nothing.
PAGE_EXPORT("describe_rules") std::int32_t DescribeReadRules()
{
    return PageOutput(DescribeRules(g_rules));
}

// What the password of `length` bytes in the input buffer lacks of the rules
// read last, in words, in the output: its length, 0 when it meets them.
PAGE_EXPORT("unmet_rules") std::int32_t UnmetRules(std::uint32_t length)
{
    return PageOutput(DescribeUnmetRules(PageInput(0, length), g_rules));
}

// The password of the three texts (as derive_text_password takes them) with
// Capital (0 or 1) and Symbol (a character code, 0 for none) after it: its
// length; -1 when a text cannot be converted (text_error tells why); -2
// when the site rules cannot be applied (site_rules_error tells why).
PAGE_EXPORT("site_password")
std::int32_t SitePassword(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength, std::uint32_t loginLength,
                          std::int32_t maxChars, std::int32_t allowDigits, std::int32_t capital, std::int32_t symbol)
{
    const std::optional<PasswordInputs> inputs =
        PageTextInputs(otherInfoLength, keyPhraseLength, loginLength, maxChars, allowDigits);
    if (!inputs)
        return -1;
    // A code beyond ASCII stands as a byte beyond it, which Symbol refuses.
    const char symbolByte = symbol >= 0 && symbol < 0x80 ? static_cast<char>(symbol) : '\x80';
    const SiteSetting setting{maxChars, allowDigits, {capital != 0, symbolByte}};
    std::string password;
    g_siteRulesError = SettingPassword(*inputs, setting, PageCodePageInUse().Cases(), password);
    if (g_siteRulesError != SiteRulesError::None)
        return -2;
    return PageOutput(std::move(password));
}

// The name of why site_password could not apply the site rules last
// ("no-letter", "ends-in-blank", "not-a-symbol") in the output: its length.
PAGE_EXPORT("site_rules_error") std::int32_t SiteRulesErrorOfLast()
{
    return PageOutput(std::string(SiteRulesErrorName(g_siteRulesError)));
}

// The setting closest to the user's Max Chars and digits whose password for
// the three texts (as derive_text_password takes them) meets the rules read
// last: the password's length, with the setting in chosen_max_chars,
// chosen_digits, chosen_capital and chosen_symbol; -1 when a text cannot be
// converted (text_error tells why); -2 when nothing meets the rules
// (choice_refusal and refusal_message tell why).
PAGE_EXPORT("choose_setting")
std::int32_t ChooseSiteSetting(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength,
                               std::uint32_t loginLength, std::int32_t maxChars, std::int32_t allowDigits)
{
    const std::optional<PasswordInputs> inputs =
        PageTextInputs(otherInfoLength, keyPhraseLength, loginLength, maxChars, allowDigits);
    if (!inputs)
        return -1;
    g_choice = ChooseSetting(*inputs, g_rules, PageCodePageInUse().Cases());
    if (g_choice.refusal != ChoiceRefusal::None)
        return -2;
    return PageOutput(g_choice.password);
}

PAGE_EXPORT("chosen_max_chars") std::int32_t ChosenMaxChars()
{
    return g_choice.setting.nMaxChars;
}

PAGE_EXPORT("chosen_digits") std::int32_t ChosenDigits()
{
    return g_choice.setting.bAllowDigits;
}

PAGE_EXPORT("chosen_capital") std::int32_t ChosenCapital()
{
    return g_choice.setting.siteRules.capital;
}

// The symbol's character code, 0 for none.
PAGE_EXPORT("chosen_symbol") std::int32_t ChosenSymbol()
{
    return static_cast<unsigned char>(g_choice.setting.siteRules.symbol);
}

// The name of why the last choice was refused ("too-long"...) in the output:
// its length, 0 when it was not.
PAGE_EXPORT("choice_refusal") std::int32_t ChoiceRefusalOfLast()
{
    return PageOutput(std::string(ChoiceRefusalName(g_choice.refusal)));
}

// Why the last choice was refused, in words that name the site as the
// `length` bytes of UTF-8 in the input buffer do ("this site", its name), in
// the output: its length, 0 when it was not.
PAGE_EXPORT("refusal_message") std::int32_t RefusalMessage(std::uint32_t length)
{
    return PageOutput(DescribeRefusal(g_choice, g_rules, PageInput(0, length)));
}
