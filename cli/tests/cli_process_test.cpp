// mirrowin-cli run as a program: what it prints, its exit status, and that
// it gives the frozen passwords.
#include "codepages/code_pages.h"
#include "codepages/iconv_conversion.h"
#include "testing/posix/run_child.h"
#include "testing/vectors/password_vectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kCli = MIRROWIN_CLI_PATH;

// The vector's texts as UTF-8 arguments, when each of them is text a user can
// type (some vectors hold bytes that are no characters of their code page).
std::optional<std::vector<std::string>> ArgumentsFor(const PasswordVector& v, std::string& keyPhrase)
{
    const IconvConversion toUtf8("UTF-8", FindCodePage(v.codePage)->iconvName);
    const std::optional<std::string> other = toUtf8.Convert(v.inputs.strOtherInfo);
    const std::optional<std::string> key = toUtf8.Convert(v.inputs.strKeyPhrase);
    const std::optional<std::string> login = toUtf8.Convert(v.inputs.strLogin);
    if (!other || !key || !login)
        return std::nullopt;
    const IconvConversion back(FindCodePage(v.codePage)->iconvName, "UTF-8");
    if (back.Convert(*other) != v.inputs.strOtherInfo || back.Convert(*key) != v.inputs.strKeyPhrase ||
        back.Convert(*login) != v.inputs.strLogin)
        return std::nullopt;
    keyPhrase = *key;
    return std::vector<std::string>{"--other-info", *other, "--login", *login,
                                    "--max-chars", std::to_string(v.inputs.nMaxChars),
                                    v.inputs.bAllowDigits ? "--digits" : "--no-digits",
                                    "--code-page", std::to_string(v.codePage)};
}

TEST(MirrowinCli, GivesTheFrozenPasswords)
{
    int run = 0;
    int skipped = 0;
    int refused = 0;
    for (const PasswordVector& v : FrozenPasswordVectors()) {
        std::string keyPhrase;
        const auto args = ArgumentsFor(v, keyPhrase);
        if (!args) {
            ++skipped;
            continue;
        }
        ++run;
        const ChildResult r = RunChild(kCli, *args, keyPhrase + "\n");
        // Where the Windows program gives a password anyone can make or guess,
        // mirrowin-cli refuses.
        if (v.inputs.nMaxChars == 0 || v.inputs.nMaxChars == 1) {
            ++refused;
            EXPECT_EQ(r.exitStatus, 2) << "line " << v.line << ": " << DescribeChild(r);
            EXPECT_NE(r.err.find("fewer than 2 characters"), std::string::npos) << "line " << v.line << ": " << r.err;
            continue;
        }
        if (keyPhrase.empty()) {
            ++refused;
            EXPECT_EQ(r.exitStatus, 1) << "line " << v.line << ": " << DescribeChild(r);
            EXPECT_EQ(r.err, "mirrowin-cli: the key phrase is empty: the password of an empty key phrase is one anyone "
                             "can make\n")
                << "line " << v.line;
            continue;
        }
        EXPECT_TRUE(r.exited && r.exitStatus == 0) << "line " << v.line << ": " << DescribeChild(r);
        EXPECT_EQ(r.out, v.password + "\n") << DescribeVector(v);
        EXPECT_EQ(r.err, "") << "line " << v.line;
    }
    // Only vectors made of raw bytes (lead bytes cut off, no character) cannot be typed.
    EXPECT_GT(run, 8 * skipped) << run << " run, " << skipped << " not typeable";
    EXPECT_GT(run, 8 * refused) << run << " run, " << refused << " refused";
}

TEST(MirrowinCli, DefaultsToEightLettersInCodePage1252)
{
    const ChildResult plain = RunChild(kCli, {"--other-info", "example.com", "--login", "alice"},
                                       "correct horse battery staple\n");
    const ChildResult explicitDefaults =
        RunChild(kCli, {"--other-info", "example.com", "--login", "alice", "--max-chars", "8", "--no-digits",
                        "--code-page", "1252"},
                 "correct horse battery staple\n");
    EXPECT_EQ(plain.exitStatus, 0) << DescribeChild(plain);
    EXPECT_EQ(plain.out, "sweeawsq\n");
    EXPECT_EQ(explicitDefaults.out, plain.out);
}

TEST(MirrowinCli, TakesOnlyTheFirstLineOfStandardInputWithoutItsLineEnding)
{
    const ChildResult lf = RunChild(kCli, {"--max-chars", "16"}, "phrase\nignored\n");
    const ChildResult crlf = RunChild(kCli, {"--max-chars", "16"}, "phrase\r\nalso ignored");
    const ChildResult bare = RunChild(kCli, {"--max-chars", "16"}, "phrase");
    const ChildResult other = RunChild(kCli, {"--max-chars", "16"}, "phrase2\n");
    ASSERT_EQ(lf.exitStatus, 0) << DescribeChild(lf);
    EXPECT_EQ(lf.out.size(), 17u);
    EXPECT_EQ(crlf.out, lf.out);
    EXPECT_EQ(bare.out, lf.out);
    EXPECT_NE(other.out, lf.out);
}

struct FailureCase {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string mustSay;
};

TEST(MirrowinCli, ReportsErrorsOnStandardErrorOnlyAndNeverShowsTheKeyPhrase)
{
    const FailureCase cases[] = {
        {{"hunter2 secret"}, "x\n", 2, "standard input"},
        {{"--login", "bob", "hunter2"}, "x\n", 2, "argument 3"},
        {{"-hunter2"}, "x\n", 2, "argument 1 is not an option"},
        {{"--Hunter2"}, "x\n", 2, "argument 1 is not an option"},
        {{"--max-chars", "many"}, "x\n", 2, "whole number"},
        {{"--code-page", "437"}, "x\n", 2, "1252"},
        {{"--code-page", "1251"}, "hunter2 ключ ü\n", 1, "key phrase"},
        {{"--code-page", "932"}, "hunter2 ‖\n", 1, "key phrase"},
        {{"--code-page", "1258"}, "hunter2 \u1EA1\n", 1, "the key phrase holds a letter that code page 1258 holds only"},
        {{"--code-page", "1252"}, "hunter2 \u200B\n", 1, "the key phrase holds a character that code page 1252"},
        {{}, "hunter2 \xC3\n", 1, "key phrase is not valid UTF-8"},
        {{"--other-info", "пароль"}, "hunter2\n", 1, "other information"},
        {{"--login", "\xFF"}, "hunter2\n", 1, "login"},
        {{"--other-info", "hunter2\rexample.com"}, "x\n", 1, "other information holds a carriage return (CR)"},
        {{"--other-info", "example.com\nhunter2"}, "x\n", 1, "other information holds a line feed (LF)"},
        {{"--login", "hunter2\n"}, "x\n", 1, "login holds a line feed (LF)"},
        {{"--login=\r"}, "x\n", 1, "login holds a carriage return (CR)"},
        {{}, "", 1, "no key phrase"},
        {{}, "\n", 1, "the key phrase is empty"},
        {{}, "\r\nhunter2\n", 1, "the key phrase is empty"},
    };
    for (const FailureCase& c : cases) {
        const ChildResult r = RunChild(kCli, c.args, c.input);
        EXPECT_TRUE(r.exited) << DescribeChild(r);
        EXPECT_EQ(r.exitStatus, c.status) << DescribeChild(r);
        EXPECT_EQ(r.out, "") << DescribeChild(r);
        EXPECT_NE(r.err.find(c.mustSay), std::string::npos) << DescribeChild(r);
        EXPECT_EQ(r.err.find("hunter2"), std::string::npos) << DescribeChild(r);
        EXPECT_EQ(r.err.find("ключ"), std::string::npos) << DescribeChild(r);
        // Not even the code point of one of its characters.
        if (c.mustSay.find("key phrase") != std::string::npos)
            EXPECT_EQ(r.err.find("U+"), std::string::npos) << DescribeChild(r);
    }
}

TEST(MirrowinCli, HelpAndVersionGoToStandardOutput)
{
    const ChildResult help = RunChild(kCli, {"--help"}, "");
    EXPECT_EQ(help.exitStatus, 0) << DescribeChild(help);
    EXPECT_NE(help.out.find("--max-chars N"), std::string::npos);
    EXPECT_NE(help.out.find("approximate"), std::string::npos);
    const ChildResult version = RunChild(kCli, {"--version"}, "");
    EXPECT_EQ(version.exitStatus, 0) << DescribeChild(version);
    EXPECT_EQ(version.out.rfind("mirrowin-cli ", 0), 0u) << version.out;
}

} // namespace
