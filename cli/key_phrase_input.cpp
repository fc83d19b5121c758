#include "cli/key_phrase_input.h"

#include "cli/terminal_echo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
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

} // namespace

std::optional<std::string> ReadFirstLine(std::istream& in)
{
    std::string line;
    if (!std::getline(in, line) && line.empty())
        return std::nullopt;
    if (!in.eof() && !line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::optional<std::string> ReadKeyPhrase()
{
    if (!isatty(STDIN_FILENO))
        return ReadFirstLine(std::cin);

    std::optional<std::string> phrase;
    {
        const TerminalEchoOff silent(STDIN_FILENO);
        WriteToTerminal("Key phrase: ");
        phrase = ReadFirstLine(std::cin);
    }
    WriteToTerminal("\n"); // the Enter that ended the line was not echoed
    return phrase;
}
