// stress-agreement-cli --cli PATH --code-page CP --seed S --count N --out FILE
//
// The CLI's side of the agreement test: generates the inputs for the code
// page and seed, has mirrowin-cli derive each password (the key phrase on
// standard input, the rest as options, in a config home of its own), and
// writes inputs and passwords in the frozen-vector format, the texts as
// UTF-8, for the live dialog's side to compare with. Exit status 1, listing
// each case, when the CLI refuses an input: the dialog accepts every text.
#include "stress/agreement/agreement_inputs.h"
#include "stress/agreement/cli_answers.h"
#include "testing/vectors/password_vectors.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    AgreementArguments arguments;
    if (!ParseAgreementArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: stress-agreement-cli --cli PATH --code-page 1252|1251|932 --seed S --count N "
                             "--out FILE\n");
        return 2;
    }
    const PrivateCliHome home;
    if (!home.Made())
        return 1;

    const std::string codePage = std::to_string(arguments.codePage);
    std::ofstream out(arguments.out, std::ios::binary);
    out << "# code page " << codePage << ", seed " << arguments.seed << ", " << arguments.count
        << " inputs; passwords of mirrowin-cli, texts in UTF-8\n";
    int refused = 0;
    const std::vector<AgreementInput> inputs =
        GenerateAgreementInputs(arguments.codePage, arguments.seed, arguments.count);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const AgreementInput& in = inputs[i];
        const ChildResult r = AskCli(arguments.cli, in, arguments.codePage);
        if (!r.exited || r.exitStatus != 0 || r.out.empty() || r.out.back() != '\n') {
            ++refused;
            std::fprintf(stderr, "case %zu (code page %s, seed %llu): mirrowin-cli gave status %d: %s", i,
                         codePage.c_str(), static_cast<unsigned long long>(arguments.seed), r.exitStatus,
                         r.err.c_str());
            continue;
        }
        out << "# case " << i << "\n"
            << codePage << '\t' << QuoteBytes(in.otherInfo) << '\t' << QuoteBytes(in.keyPhrase) << '\t'
            << QuoteBytes(in.login) << '\t' << in.maxChars << '\t' << (in.allowDigits ? 1 : 0) << '\t'
            << QuoteBytes(r.out.substr(0, r.out.size() - 1)) << '\n';
    }
    out.close();
    std::printf("code page %s, seed %llu: %zu inputs through mirrowin-cli, %d refused\n", codePage.c_str(),
                static_cast<unsigned long long>(arguments.seed), inputs.size(), refused);
    return refused == 0 && out ? 0 : 1;
}
