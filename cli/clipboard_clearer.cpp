#include "cli/clipboard_clearer.h"

#include "cli/clipboard.h"
#include "derive/password.h"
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

// Reads the clipboard, as long as it holds no more than a password can be.
std::optional<std::string> PasteUpToAPassword(const ClipboardTool& tool)
{
    return PasteFromClipboard(tool, Password::kMaxLength);
}

void Wipe(std::optional<std::string>& text)
{
    if (text)
        explicit_bzero(text->data(), text->size());
}

// The process that clears: reads the hash from `hashPipe` until the caller
// closes it, waits, and clears if the clipboard still holds the password.
[[noreturn]] void ClearLater(int hashPipe, const ClipboardTool& tool, unsigned seconds)
{
    signal(SIGHUP, SIG_IGN);
    if (chdir("/") != 0) {
        // Only so as not to hold the directory; staying there is harmless.
    }
    // The hash pipe takes its own number above the standard streams first,
    // so that putting /dev/null on them cannot close it, whatever number it
    // came with.
    constexpr int kHashFd = 3;
    if (hashPipe != kHashFd && dup2(hashPipe, kHashFd) != kHashFd)
        _exit(1);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0)
        _exit(1);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (stream != null && dup2(null, stream) != stream)
            _exit(1);
    // Nothing else of the caller stays open: no pipe whose reader waits for
    // its end, no terminal (nor /dev/null twice, nor the pipe's first number).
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
    std::optional<std::string> held = PasteUpToAPassword(tool);
    if (held && MatchesPasswordHash(*held, hash)) {
        // The hash takes long to compare, on purpose: whatever was copied
        // meanwhile is seen by reading the clipboard once more, right before
        // the clear. Between that reading and the clear there remains the
        // moment the clear command takes to start and take the clipboard; the
        // clipboard programs can only set and get, none can clear only what
        // it still holds, so that moment cannot be closed from here.
        std::optional<std::string> still = PasteUpToAPassword(tool);
        if (still == held)
            ClearClipboard(tool);
        Wipe(still);
    }
    Wipe(held);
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
    if (!hashRead.IsOpen()) {
        m_startError = errno;
        return;
    }
    // The first child starts a session and leaves it at once to its own
    // child, which, being no session leader, can never get a terminal. It
    // ends with 0, or with the errno of what failed.
    const pid_t first = fork();
    if (first < 0) {
        m_startError = errno;
        return;
    }
    if (first == 0) {
        hashWrite.Reset();
        if (setsid() < 0)
            _exit(errno);
        const pid_t clearer = fork();
        if (clearer == 0)
            ClearLater(hashRead.Get(), tool, seconds);
        _exit(clearer > 0 ? 0 : errno);
    }
    hashRead.Reset();
    int status = 0;
    while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        m_hashPipe = std::move(hashWrite);
    else
        m_startError = WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
}

int ClipboardClearer::Arm(const std::string& passwordHash)
{
    if (!m_hashPipe.IsOpen())
        return EBADF;
    // The hash fits a pipe's buffer: it goes in one write, and a clearer that
    // has gone leaves EPIPE.
    ssize_t written;
    {
        const IgnoredSigpipe ignored;
        while ((written = write(m_hashPipe.Get(), passwordHash.data(), passwordHash.size())) < 0 && errno == EINTR) {
        }
    }
    const int error = written < 0 ? errno : 0;
    m_hashPipe.Reset();
    if (error != 0)
        return error;
    return written == static_cast<ssize_t>(passwordHash.size()) ? 0 : EPIPE;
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
