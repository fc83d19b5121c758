// stress-page-agreement-cli --cli PATH --code-page CP --seed S --count N --out FILE
//
// mirrowin-cli's side of the web page's agreement test: generates the mixed
// inputs for the code page and seed (GenerateMixedAgreementInputs), has
// mirrowin-cli derive each one (the key phrase on standard input, the rest as
// options, in a config home of its own), and writes inputs and answers in the
// frozen-vector format with the texts in UTF-8. An input the CLI refuses has,
// in place of its quoted password, "refused:" and the field the CLI named
// ("refused:key phrase"). Exit status 1 when the CLI fails in any other way.
#include "stress/agreement/agreement_inputs.h"
#include "stress/agreement/cli_answers.h"
#include "testing/vectors/password_vectors.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The field a refusal names ("mirrowin-cli: the key phrase holds ..."), or nothing.
std::optional<std::string> RefusedField(const std::string& error)
{
    for (const char* field : {"other information", "key phrase", "login"})
        if (error.rfind(std::string("mirrowin-cli: the ") + field + " holds ", 0) == 0)
            return field;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    AgreementArguments arguments;
    if (!ParseAgreementArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: stress-page-agreement-cli --cli PATH --code-page CP --seed S --count N --out FILE\n");
        return 2;
    }
    const PrivateCliHome home;
    if (!home.Made())
        return 1;

    const std::string codePage = std::to_string(arguments.codePage);
    std::ofstream out(arguments.out, std::ios::binary);
    out << "# code page " << codePage << ", seed " << arguments.seed << ", " << arguments.count
        << " mixed inputs; answers of mirrowin-cli, texts in UTF-8\n";
    int refused = 0;
    int failed = 0;
    const std::vector<AgreementInput> inputs =
        GenerateMixedAgreementInputs(arguments.codePage, arguments.seed, arguments.count);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const AgreementInput& in = inputs[i];
        const ChildResult r = AskCli(arguments.cli, in, arguments.codePage);
        std::string answer;
        if (r.exited && r.exitStatus == 0 && !r.out.empty() && r.out.back() == '\n') {
            answer = QuoteBytes(r.out.substr(0, r.out.size() - 1));
        } else if (const std::optional<std::string> field = r.exited && r.exitStatus == 1 ? RefusedField(r.err)
                                                                                          : std::nullopt) {
            answer = "refused:" + *field;
            ++refused;
        } else {
            ++failed;
            std::fprintf(stderr, "case %zu (code page %s, seed %llu): mirrowin-cli gave status %d: %s", i,
                         codePage.c_str(), static_cast<unsigned long long>(arguments.seed), r.exitStatus,
                         r.err.c_str());
            continue;
        }
        out << "# case " << i << "\n"
            << codePage << '\t' << QuoteBytes(in.otherInfo) << '\t' << QuoteBytes(in.keyPhrase) << '\t'
            << QuoteBytes(in.login) << '\t' << in.maxChars << '\t' << (in.allowDigits ? 1 : 0) << '\t' << answer
            << '\n';
    }
    out.close();
    std::printf("code page %s, seed %llu: %zu inputs through mirrowin-cli, %d refused\n", codePage.c_str(),
                static_cast<unsigned long long>(arguments.seed), inputs.size(), refused);
    return failed == 0 && out ? 0 : 1;
}
