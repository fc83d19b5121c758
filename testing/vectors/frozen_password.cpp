#include "testing/vectors/frozen_password.h"

#include <gtest/gtest.h>

#include "testing/vectors/password_vectors.h"

std::string FrozenPassword(const std::string& otherInfo, const std::string& keyPhrase, const std::string& login,
                           int maxChars, int allowDigits)
{
    for (const PasswordVector& v : FrozenPasswordVectors()) {
        if (IsAsciiOnly(v) && v.inputs.strOtherInfo == otherInfo && v.inputs.strKeyPhrase == keyPhrase &&
            v.inputs.strLogin == login && v.inputs.nMaxChars == maxChars && v.inputs.bAllowDigits == allowDigits)
            return v.password;
    }
    ADD_FAILURE() << "no frozen password for \"" << otherInfo << "\" \"" << keyPhrase << "\" \"" << login << "\" "
                  << maxChars << " " << allowDigits;
    return {};
}
