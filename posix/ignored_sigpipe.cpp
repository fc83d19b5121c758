#include "posix/ignored_sigpipe.h"

IgnoredSigpipe::IgnoredSigpipe()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &m_previous);
}

IgnoredSigpipe::~IgnoredSigpipe()
{
    sigaction(SIGPIPE, &m_previous, nullptr);
}
