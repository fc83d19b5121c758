#include "cli/clipboard_clearer.h"

#include "cli/clipboard.h"
#include "posix/ignored_sigpipe.h"

#include <crypt.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// More than any password: a clipboard holding more holds something else.
constexpr std::size_t kLongestPassword = 64;

// Waits `seconds`, counting the time the machine sleeps (a laptop closed
// for an hour has had the password in its clipboard for an hour).
void Sleep(unsigned seconds)
{
    clockid_t clock = CLOCK_BOOTTIME;
    timespec deadline{};
    if (clock_gettime(clock, &deadline) != 0) {
        clock = CLOCK_MONOTONIC;
        clock_gettime(clock, &deadline);
    }
    deadline.tv_sec += seconds;
    while (clock_nanosleep(clock, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// The process that clears: reads the hash from `hashPipe` until the caller
// closes it, waits, and clears if the clipboard still holds the password.
[[noreturn]] void ClearLater(int hashPipe, const ClipboardTool& tool, unsigned seconds)
{
    signal(SIGHUP, SIG_IGN);
    if (chdir("/") != 0) {
        // Only so as not to hold the directory; staying there is harmless.
    }
    const int null = open("/dev/null", O_RDWR);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(null, stream);
    constexpr int kHashFd = 3;
    if (hashPipe != kHashFd && dup2(hashPipe, kHashFd) != kHashFd)
        _exit(1);
    // Nothing else of the caller stays open: no pipe whose reader waits for
    // its end, no terminal.
    if (close_range(kHashFd + 1, ~0U, 0) != 0)
        for (long fd = kHashFd + 1, last = std::min(sysconf(_SC_OPEN_MAX), 65536L); fd < last; ++fd)
            close(static_cast<int>(fd));

    std::string hash;
    char buffer[CRYPT_OUTPUT_SIZE];
    for (ssize_t count; (count = read(kHashFd, buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 || hash.size() + static_cast<std::size_t>(count) > CRYPT_OUTPUT_SIZE)
            _exit(1);
        hash.append(buffer, static_cast<std::size_t>(count));
    }
    close(kHashFd);
    if (hash.empty())
        _exit(0);

    Sleep(seconds);
    std::optional<std::string> held = PasteFromClipboard(tool, kLongestPassword);
    if (held && MatchesPasswordHash(*held, hash))
        ClearClipboard(tool);
    if (held)
        explicit_bzero(held->data(), held->size());
    _exit(0);
}

// The system's crypt of `text` by `setting` (a method and salt, or a whole
// hash, whose method and salt are used again), leaving no copy of the text
// behind; nothing for a text with a zero or when crypt fails.
std::optional<std::string> Crypt(std::string_view text, const char* setting)
{
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    const auto data = std::make_unique<crypt_data>();
    std::string phrase(text);
    const char* hash = crypt_rn(phrase.c_str(), setting, data.get(), sizeof *data);
    std::optional<std::string> result;
    if (hash && hash[0] != '*')
        result = hash;
    explicit_bzero(phrase.data(), phrase.size());
    explicit_bzero(data.get(), sizeof *data);
    return result;
}

} // namespace

ClipboardClearer::ClipboardClearer(const ClipboardTool& tool, unsigned seconds)
{
    auto [hashRead, hashWrite] = MakePipe();
    if (!hashRead.IsOpen())
        return;
    // The first child starts a session and leaves it at once to its own
    // child, which, being no session leader, can never get a terminal.
    const pid_t first = fork();
    if (first == 0) {
        hashWrite.Reset();
        if (setsid() < 0)
            _exit(1);
        const pid_t clearer = fork();
        if (clearer == 0)
            ClearLater(hashRead.Get(), tool, seconds);
        _exit(clearer > 0 ? 0 : 1);
    }
    hashRead.Reset();
    int status = 0;
    while (first > 0 && waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    if (first > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        m_hashPipe = std::move(hashWrite);
}

bool ClipboardClearer::Arm(const std::string& passwordHash)
{
    if (!m_hashPipe.IsOpen())
        return false;
    // The hash fits a pipe's buffer: it goes in one write, and a clearer that
    // has gone leaves EPIPE.
    ssize_t written;
    {
        const IgnoredSigpipe ignored;
        while ((written = write(m_hashPipe.Get(), passwordHash.data(), passwordHash.size())) < 0 && errno == EINTR) {
        }
    }
    m_hashPipe.Reset();
    return written == static_cast<ssize_t>(passwordHash.size());
}

std::optional<std::string> PasswordHash(std::string_view password)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, setting, sizeof setting))
        return std::nullopt;
    return Crypt(password, setting);
}

bool MatchesPasswordHash(std::string_view text, const std::string& passwordHash)
{
    return Crypt(text, passwordHash.c_str()) == passwordHash;
}
