// stress-agreement-cli --cli PATH --code-page CP --seed S --count N --out FILE
//                      [--mixed | --as-one-character]
//
// The CLI's side of the agreement test: generates the inputs for the code
// page and seed, has mirrowin-cli derive each password (the key phrase on
// standard input, the rest as options, in a config home of its own), and
// writes inputs and passwords in the frozen-vector format, the texts as
// UTF-8, for the live dialog's side to compare with. Exit status 1, listing
// each case, when the CLI refuses an input: the dialog accepts every text.
// The one refusal on purpose, an empty key phrase (whose password anyone
// can make), leaves its case out, as a comment line.
//
// --mixed, for the web page's side, which converts text itself: the mixed
// inputs (GenerateMixedAgreementInputs), some of which the CLI refuses (a
// character, or an empty key phrase, which the page refuses too). Such an
// input has, in place of its quoted password, "refused:" and the field the
// CLI named ("refused:key phrase"); exit status 1 only when the CLI fails in
// any other way.
//
// --as-one-character: the inputs with each letter the code page holds only
// decomposed typed as the one character it makes up (Typing::AsOneCharacter),
// which the CLI refuses as the dialog cannot be given it; refusals are
// written as for --mixed.
#include "stress/agreement/agreement_inputs.h"
#include "testing/posix/run_child.h"
#include "testing/posix/temporary_directory.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/password_vectors.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Arguments {
    std::string cli;
    int codePage = 0;
    std::uint64_t seed = 0;
    int count = 0;
    std::string out;
    bool mixed = false;
    bool oneCharacter = false;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    if (argc > 1 && std::string_view(argv[argc - 1]) == "--mixed") {
        arguments.mixed = true;
        --argc;
    } else if (argc > 1 && std::string_view(argv[argc - 1]) == "--as-one-character") {
        arguments.oneCharacter = true;
        --argc;
    }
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

constexpr std::string_view kEmptyKeyPhrase = "mirrowin-cli: the key phrase is empty";

// The field a refusal names ("mirrowin-cli: the key phrase holds ...", "...
// is empty"), or nothing.
std::optional<std::string> RefusedField(const std::string& error)
{
    if (error.rfind(kEmptyKeyPhrase, 0) == 0)
        return "key phrase";
    for (const char* field : {"other information", "key phrase", "login"})
        if (error.rfind(std::string("mirrowin-cli: the ") + field + " holds ", 0) == 0)
            return field;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: stress-agreement-cli --cli PATH --code-page CP --seed S --count N --out FILE "
                             "[--mixed | --as-one-character]\n");
        return 2;
    }
    // The CLI remembers its last options; a home of its own keeps that away
    // from the user's.
    const TemporaryDirectory home;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);

    const std::string codePage = std::to_string(arguments.codePage);
    std::ofstream out(arguments.out, std::ios::binary);
    out << "# code page " << codePage << ", seed " << arguments.seed << ", " << arguments.count
        << (arguments.mixed ? " mixed" : "") << " inputs" << (arguments.oneCharacter ? " typed as one character" : "")
        << "; passwords of mirrowin-cli, texts in UTF-8\n";
    int refused = 0;
    int failed = 0;
    int leftOut = 0;
    const std::vector<AgreementInput> inputs =
        arguments.mixed ? GenerateMixedAgreementInputs(arguments.codePage, arguments.seed, arguments.count)
                        : GenerateAgreementInputs(arguments.codePage, arguments.seed, arguments.count,
                                                  arguments.oneCharacter ? Typing::AsOneCharacter
                                                                         : Typing::AsTheKeyboardSendsIt);
    const bool refusalsWritten = arguments.mixed || arguments.oneCharacter;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const AgreementInput& in = inputs[i];
        const ChildResult r = RunChild(arguments.cli,
                                       {"--other-info", in.otherInfo, "--login", in.login, "--max-chars",
                                        std::to_string(in.maxChars), in.allowDigits ? "--digits" : "--no-digits",
                                        "--code-page", codePage},
                                       in.keyPhrase + "\n");
        std::string answer;
        if (!arguments.mixed && in.keyPhrase.empty() && r.exited && r.exitStatus == 1 &&
            r.err.rfind(kEmptyKeyPhrase, 0) == 0) {
            out << "# case " << i << ": an empty key phrase, which mirrowin-cli refuses and the dialog takes\n";
            ++leftOut;
            continue;
        }
        const std::optional<std::string> field =
            refusalsWritten && r.exited && r.exitStatus == 1 ? RefusedField(r.err) : std::nullopt;
        if (field) {
            ++refused;
            answer = "refused:" + *field;
        } else if (!r.exited || r.exitStatus != 0 || r.out.empty() || r.out.back() != '\n') {
            ++refused;
            ++failed;
            std::fprintf(stderr, "case %zu (code page %s, seed %llu): mirrowin-cli gave status %d: %s", i,
                         codePage.c_str(), static_cast<unsigned long long>(arguments.seed), r.exitStatus,
                         r.err.c_str());
            continue;
        } else {
            answer = QuoteBytes(r.out.substr(0, r.out.size() - 1));
        }
        const PasswordInputs texts{in.otherInfo, in.keyPhrase, in.login, in.maxChars, in.allowDigits ? 1 : 0};
        out << "# case " << i << "\n" << FormatPasswordVectorLine(arguments.codePage, texts, answer) << '\n';
    }
    out.close();
    std::printf("code page %s, seed %llu: %zu inputs through mirrowin-cli, %d refused, %d left out (an empty key "
                "phrase)\n",
                codePage.c_str(), static_cast<unsigned long long>(arguments.seed), inputs.size(), refused, leftOut);
    return failed == 0 && out ? 0 : 1;
}
