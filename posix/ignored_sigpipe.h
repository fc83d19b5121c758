#pragma once

#include <signal.h>

// Ignores SIGPIPE for as long as it lives, so that writing to a pipe whose
// reader has gone gives EPIPE instead of ending the process.
class IgnoredSigpipe {
public:
    IgnoredSigpipe();
    ~IgnoredSigpipe();
    IgnoredSigpipe(const IgnoredSigpipe&) = delete;
    IgnoredSigpipe& operator=(const IgnoredSigpipe&) = delete;

private:
    struct sigaction m_previous {};
};
