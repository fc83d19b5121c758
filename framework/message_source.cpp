#include "framework/message_source.h"

#include <utility>

namespace {

// Empty: the thread's own queue.
MessageSource& ThreadSource()
{
    thread_local MessageSource source;
    return source;
}

} // namespace

BOOL GetLoopMessage(MSG* msg)
{
    const MessageSource& source = ThreadSource();
    return source ? source(msg) : ::GetMessageA(msg, nullptr, 0, 0);
}

ScopedMessageSource::ScopedMessageSource(MessageSource source) : m_previous(std::exchange(ThreadSource(), std::move(source)))
{
}

ScopedMessageSource::~ScopedMessageSource()
{
    ThreadSource() = std::move(m_previous);
}
