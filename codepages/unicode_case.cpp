#include "codepages/unicode_case.h"

#include <wctype.h>

UnicodeCase::UnicodeCase()
    : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{}))
{
    if (!IsOpen())
        m_locale = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t{});
}

UnicodeCase::~UnicodeCase()
{
    if (IsOpen())
        freelocale(m_locale);
}

bool UnicodeCase::IsLowerCase(char32_t character) const
{
    return iswlower_l(static_cast<wint_t>(character), m_locale) != 0;
}

std::optional<char32_t> UnicodeCase::UpperPartner(char32_t character) const
{
    const auto upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(character), m_locale));
    if (upper == character || static_cast<char32_t>(towlower_l(static_cast<wint_t>(upper), m_locale)) != character)
        return std::nullopt;
    return upper;
}
