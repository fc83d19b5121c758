// No secret left behind: an end-to-end session with a key phrase, other
// information and login made up for this run (the dialog under Wine, driven
// by the Windows part of this test, then mirrowin-cli on a pseudo-terminal,
// and once with the key phrase given as an argument), after which no file
// under the Wine prefix, the test home or the temporary directory may hold
// any of the texts, the password or the upper-cased block texts the engine
// hashes, in any encoding a program could have written them in. Runs in the
// Windows build's Wine session:
//   stress-secret-scan --wine WINE --session SESSION.exe --cli MIRROWIN-CLI
// Nothing secret is ever printed: findings name the needle, not its bytes.
#include "child_process.h"
#include "derive_password.h"
#include "iconv_conversion.h"
#include "linux_case_table.h"
#include "block_text.h"
#include "secret_scan.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string g_wine;
std::string g_session;
std::string g_cli;

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kStepLimit(60);

struct Secret {
    std::string otherInfo;   // UTF-8
    std::string keyPhrase;
    std::string login;
};

std::string RandomLetters(std::random_device& device, int count)
{
    std::string letters;
    for (int i = 0; i < count; ++i)
        letters += static_cast<char>('a' + device() % 26);
    return letters;
}

// New for every run, so nothing an earlier run left can be taken for a leak.
Secret MakeSecret()
{
    std::random_device device;
    return {"secret-site-" + RandomLetters(device, 10) + ".example",
            "Z\xC3\xA9phyr " + RandomLetters(device, 12) + ", \xC3\xB1" "and\xC3\xBA " + RandomLetters(device, 8) +
                ". Stra\xC3\x9F" "e",
            "secret.user." + RandomLetters(device, 10)};
}

// Reads what `fd` gives until `done` holds for it, the other end closes, or
// `limit` passes.
template <class Done>
bool ReadUntil(int fd, std::string& text, Done done, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return done(text);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// The Windows part (secret_session.exe) under Wine, over two pipes.
class DialogSession {
public:
    DialogSession()
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* argv[] = {g_wine.data(), g_session.data(), nullptr};
        if (posix_spawnp(&m_pid, g_wine.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~DialogSession()
    {
        if (m_in >= 0)
            close(m_in);
        if (m_out >= 0)
            close(m_out);
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;

    bool Started() const { return m_pid > 0; }
    bool Send(const std::string& line)
    {
        const std::string text = line + "\n";
        return write(m_in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next line it writes, without its line end; empty after the limit.
    std::string ReadLine()
    {
        ReadUntil(m_out, m_pending, [](const std::string& t) { return t.find('\n') != std::string::npos; },
                  kStepLimit);
        const std::size_t end = m_pending.find('\n');
        if (end == std::string::npos)
            return {};
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    // Tells it the scan is over; its exit status, or -1 after the limit.
    int Finish()
    {
        Send("done");
        const auto deadline = Clock::now() + kStepLimit;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(20000);
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    bool m_reaped = false;
    std::string m_pending;
};

struct TerminalRun {
    bool ended = false;
    int status = -1;
    std::string shown;   // everything the terminal showed
};

// mirrowin-cli on a pseudo-terminal of its own, with its profile in the test
// home: the key phrase typed at the prompt.
TerminalRun RunCliOnTerminal(const Secret& secret)
{
    TerminalRun run;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        unsetenv("XDG_CONFIG_HOME");
        execl(g_cli.c_str(), g_cli.c_str(), "--other-info", secret.otherInfo.c_str(), "--login", secret.login.c_str(),
              "--max-chars", "16", "--digits", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return run;
    if (ReadUntil(master, run.shown, [](const std::string& t) { return t.find("Key phrase: ") != std::string::npos; },
                  kStepLimit)) {
        const std::string typed = secret.keyPhrase + "\n";
        (void)!write(master, typed.data(), typed.size());
        ReadUntil(master, run.shown, [](const std::string&) { return false; }, std::chrono::seconds(5));
    }
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) != pid; ++i)
        usleep(20000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else {
        run.ended = WIFEXITED(status);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(master);
    return run;
}

std::string ToCodePage1252(const std::string& utf8)
{
    return IconvConversion("CP1252", "UTF-8").Convert(utf8).value_or("");
}

std::vector<Needle> Append(std::vector<Needle> all, const std::vector<Needle>& more)
{
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

TEST(Secrets, NoFileUnderThePrefixTheHomeOrTheTemporaryDirectoryHoldsThem)
{
    const char* roots[] = {std::getenv("WINEPREFIX"), std::getenv("HOME"), std::getenv("TMPDIR")};
    for (const char* root : roots)
        ASSERT_TRUE(root != nullptr && *root != '\0') << "run in the Windows build's Wine session (WINEPREFIX, HOME, TMPDIR)";
    const Secret secret = MakeSecret();

    PasswordInputs inputs;
    inputs.strOtherInfo = ToCodePage1252(secret.otherInfo);
    inputs.strKeyPhrase = ToCodePage1252(secret.keyPhrase);
    inputs.strLogin = ToCodePage1252(secret.login);
    inputs.nMaxChars = 16;
    inputs.bAllowDigits = 1;
    const std::optional<CaseTable> table = BuildLinuxCaseTable(1252);
    ASSERT_TRUE(table);
    const std::string password = DerivePassword(inputs, *table);

    std::vector<Needle> keyNeedles = EncodedNeedles("the key phrase", secret.keyPhrase);
    std::string upperKey = inputs.strKeyPhrase;
    table->UpperCase(reinterpret_cast<unsigned char*>(upperKey.data()), upperKey.size());
    keyNeedles = Append(keyNeedles, CodePageNeedles("the upper-cased key phrase", upperKey, "CP1252"));
    std::vector<Needle> needles = keyNeedles;
    needles = Append(needles, EncodedNeedles("the other information", secret.otherInfo));
    needles = Append(needles, EncodedNeedles("the login", secret.login));
    for (int block = 0; block < 2; ++block)
        needles = Append(needles, CodePageNeedles("block text " + std::to_string(block),
                                                  PrepareBlockText(inputs, block, *table), "CP1252"));
    needles = Append(needles, EncodedNeedles("the password", password));

    // The dialog.
    DialogSession dialog;
    ASSERT_TRUE(dialog.Started());
    ASSERT_TRUE(dialog.Send(secret.otherInfo) && dialog.Send(secret.keyPhrase) && dialog.Send(secret.login));
    const std::string shown = dialog.ReadLine();
    ASSERT_EQ(shown.rfind("password ", 0), 0u) << "the dialog's part said \"" << shown.substr(0, 40) << "\"";
    EXPECT_TRUE(shown.substr(9) == password) << "the dialog showed another password than the engine gives";
    ASSERT_EQ(dialog.ReadLine(), "closed");

    // mirrowin-cli at the terminal: asked for, never shown.
    const TerminalRun terminal = RunCliOnTerminal(secret);
    EXPECT_TRUE(terminal.ended && terminal.status == 0) << "status " << terminal.status;
    EXPECT_NE(terminal.shown.find("Key phrase: "), std::string::npos);
    EXPECT_NE(terminal.shown.find(password), std::string::npos) << "the terminal did not show the dialog's password";
    EXPECT_FALSE(HoldsAny(terminal.shown, keyNeedles)) << "the terminal showed the key phrase";

    // mirrowin-cli given the key phrase as an argument: refused, not repeated.
    const ChildResult refused = RunChild(g_cli, {"--max-chars", "16", secret.keyPhrase}, "");
    EXPECT_TRUE(refused.exited && refused.exitStatus == 2) << "status " << refused.exitStatus;
    EXPECT_FALSE(HoldsAny(refused.out + refused.err, keyNeedles)) << "the refusal repeated the key phrase";

    // Wine keeps the registry in memory and writes it out later: a copy of
    // what it holds now goes under the temporary directory for the scan.
    const std::string exports[] = {std::string(roots[2]) + "/secret-scan-HKCU.reg",
                                   std::string(roots[2]) + "/secret-scan-HKLM.reg"};
    const char* const keys[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
    for (int i = 0; i < 2; ++i) {
        std::string windowsPath = "Z:" + exports[i];
        std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
        const ChildResult exported =
            RunChild(g_wine, {"reg", "export", keys[i], windowsPath, "/y"}, "", std::chrono::seconds(60));
        EXPECT_TRUE(exported.exited && exported.exitStatus == 0) << "reg export " << keys[i] << ": " << exported.err;
    }

    ScanSummary summary;
    for (const char* root : roots)
        ScanTree(root, needles, summary);
    for (const std::string& path : exports)
        std::remove(path.c_str());
    std::remove((std::string(roots[1]) + "/.config/mirrowin/mirrowin-cli.INI").c_str());
    EXPECT_EQ(dialog.Finish(), 0) << "the dialog's part did not end well";

    std::cout << needles.size() << " encodings of the secrets looked for in " << summary.files << " files, "
              << summary.bytes << " bytes, under the Wine prefix (with its registry as it stands), the test home and "
              << "the temporary directory: "
              << summary.hits.size() << " found\n";
    EXPECT_GT(summary.files, 100u) << "the scan saw too little to mean anything";
    for (const ScanHit& hit : summary.hits)
        ADD_FAILURE() << "found " << hit.needle << " in " << hit.path << " at offset " << hit.offset;
    for (const std::string& path : summary.unreadable)
        ADD_FAILURE() << "could not read " << path;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--wine")
            g_wine = argv[i + 1];
        else if (name == "--session")
            g_session = argv[i + 1];
        else if (name == "--cli")
            g_cli = argv[i + 1];
    }
    if (g_wine.empty() || g_session.empty() || g_cli.empty()) {
        std::fprintf(stderr, "usage: stress-secret-scan --wine WINE --session SESSION.exe --cli MIRROWIN-CLI\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
