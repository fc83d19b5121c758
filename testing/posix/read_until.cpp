#include "testing/posix/read_until.h"

#include <poll.h>
#include <unistd.h>

ReadEnd ReadUntil(int fd, std::string& text, const std::function<bool(const std::string&)>& done,
                  std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done(text)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return ReadEnd::TimedOut;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return ReadEnd::Closed;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return ReadEnd::Done;
}
