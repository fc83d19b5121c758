#pragma once

#include <cstdint>
#include <string>

// What the user gives for one password. The texts are bytes in the code page
// of the case table the derivation uses; any of them may be empty.
struct PasswordInputs {
    std::string strOtherInfo;
    std::string strKeyPhrase;
    std::string strLogin;
    // How many characters the password has; see DerivePassword for values
    // outside 0..17.
    std::int32_t nMaxChars = 8;
    // 0: letters only; any other value lets digits appear.
    std::int32_t bAllowDigits = 0;
};
