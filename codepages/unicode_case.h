#pragma once

#include <locale.h>

#include <optional>

// Unicode letter case from the system's UTF-8 locale data, read through a
// locale object of our own (the process's global locale is left alone).
class UnicodeCase {
public:
    UnicodeCase();
    ~UnicodeCase();
    UnicodeCase(const UnicodeCase&) = delete;
    UnicodeCase& operator=(const UnicodeCase&) = delete;

    // False when the system has no UTF-8 locale.
    bool IsOpen() const { return m_locale != locale_t{}; }

    bool IsLowerCase(char32_t character) const;

    // The upper-case partner of a lower-case letter: only a pair that goes
    // both ways counts (lower-casing the capital gives the letter back), so a
    // letter such as the dotless i, the final sigma or the micro sign, whose
    // capital belongs to another letter, has none.
    std::optional<char32_t> UpperPartner(char32_t character) const;

private:
    locale_t m_locale;
};
