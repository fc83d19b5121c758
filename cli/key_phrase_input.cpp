#include "cli/key_phrase_input.h"

#include "cli/terminal_echo.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace {

// Writes to the terminal itself, so the prompt shows even when standard error
// goes elsewhere; to standard error when there is no terminal to open.
void WriteToTerminal(std::string_view text)
{
    const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    const int fd = tty >= 0 ? tty : STDERR_FILENO;
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written <= 0)
            break;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (tty >= 0)
        close(tty);
}

// Waits until `fd` has input or its end; false with errno when it cannot.
bool WaitForInput(int fd)
{
    pollfd request{fd, POLLIN, 0};
    for (;;) {
        const int ready = poll(&request, 1, -1);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

KeyPhraseRead ReadFirstLine(int fd, std::size_t maxBytes)
{
    std::string text;
    // One byte more may be held: a CR that the next byte, an LF, turns into
    // the line ending.
    const std::size_t mostHeld = maxBytes + 1;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitForInput(fd))
                continue;
            return {KeyPhraseRead::Status::Failed, {}, errno};
        }
        if (count == 0) {
            if (text.empty())
                return {KeyPhraseRead::Status::Missing, {}, 0};
            break;
        }
        const std::string_view chunk(buffer, static_cast<std::size_t>(count));
        const std::size_t end = chunk.find('\n');
        const std::string_view part = chunk.substr(0, end);
        if (part.size() > mostHeld - text.size())
            return {KeyPhraseRead::Status::TooLong, {}, 0};
        text.append(part);
        if (end != std::string_view::npos) {
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            break;
        }
    }
    if (text.size() > maxBytes)
        return {KeyPhraseRead::Status::TooLong, {}, 0};
    return {KeyPhraseRead::Status::Read, std::move(text), 0};
}

KeyPhraseRead ReadKeyPhrase()
{
    if (!isatty(STDIN_FILENO))
        return ReadFirstLine(STDIN_FILENO, kMaxKeyPhraseBytes);

    KeyPhraseRead phrase;
    {
        const TerminalEchoOff silent(STDIN_FILENO);
        if (!silent.IsActive())
            return {KeyPhraseRead::Status::EchoStaysOn, {}, silent.Error()};
        WriteToTerminal("Key phrase: ");
        phrase = ReadFirstLine(STDIN_FILENO, kMaxKeyPhraseBytes);
    }
    WriteToTerminal("\n"); // the Enter that ended the line was not echoed
    return phrase;
}
