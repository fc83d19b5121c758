#pragma once

#include "stress/agreement/agreement_inputs.h"
#include "testing/posix/run_child.h"

#include <cstdint>
#include <string>

// What the drivers of mirrowin-cli's side of the agreement tests share:
//   --cli PATH --code-page CP --seed S --count N --out FILE
struct AgreementArguments {
    std::string cli;
    int codePage = 0;
    std::uint64_t seed = 0;
    int count = 0;
    std::string out;
};

// False on an unknown option, a missing value or a code page without
// agreement characters.
bool ParseAgreementArguments(int argc, char** argv, AgreementArguments& arguments);

// The CLI remembers its last options: a config home of its own
// (XDG_CONFIG_HOME for this process and its children) keeps that away from
// the user's, and goes when this object goes.
class PrivateCliHome {
public:
    PrivateCliHome();
    ~PrivateCliHome();
    PrivateCliHome(const PrivateCliHome&) = delete;
    PrivateCliHome& operator=(const PrivateCliHome&) = delete;

    bool Made() const { return !m_path.empty(); }

private:
    std::string m_path;
};

// mirrowin-cli's answer to one input: the key phrase on its standard input,
// the rest as options.
ChildResult AskCli(const std::string& cli, const AgreementInput& input, int codePage);
