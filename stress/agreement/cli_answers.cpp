#include "stress/agreement/cli_answers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

bool ParseAgreementArguments(int argc, char** argv, AgreementArguments& arguments)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--cli")
            arguments.cli = value;
        else if (name == "--code-page")
            arguments.codePage = std::atoi(value);
        else if (name == "--seed")
            arguments.seed = std::strtoull(value, nullptr, 10);
        else if (name == "--count")
            arguments.count = std::atoi(value);
        else if (name == "--out")
            arguments.out = value;
        else
            return false;
    }
    return argc % 2 == 1 && !arguments.cli.empty() && HasAgreementCharacters(arguments.codePage) &&
           arguments.count > 0 && !arguments.out.empty();
}

PrivateCliHome::PrivateCliHome()
{
    char home[] = "/tmp/mirrowin-agreement-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    m_path = home;
    setenv("XDG_CONFIG_HOME", home, 1);
}

PrivateCliHome::~PrivateCliHome()
{
    if (Made())
        std::filesystem::remove_all(m_path);
}

ChildResult AskCli(const std::string& cli, const AgreementInput& input, int codePage)
{
    return RunChild(cli,
                    {"--other-info", input.otherInfo, "--login", input.login, "--max-chars",
                     std::to_string(input.maxChars), input.allowDigits ? "--digits" : "--no-digits", "--code-page",
                     std::to_string(codePage)},
                    input.keyPhrase + "\n");
}
