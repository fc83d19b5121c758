#pragma once

// A message source for ScopedMessageSource whose reads fail: before each
// real read (GetMessageA) it fails `failuresBeforeEachMessage` times, or every
// time with kEveryRead. So that a loop that never gives up still ends (and
// its test fails instead of hanging), kSpinningReads failures in a row call
// `onSpinning` once, and every read is real from then on.

#include <windows.h>

#include <functional>
#include <utility>

#include "framework/message_read_rule.h"

class FailingReads {
public:
    static constexpr int kEveryRead = -1;
    static constexpr int kSpinningReads = 10 * MessageReadRule::kFailuresThatEndALoop;

    FailingReads(int failuresBeforeEachMessage, std::function<void()> onSpinning)
        : m_failuresBeforeEachMessage(failuresBeforeEachMessage), m_onSpinning(std::move(onSpinning))
    {
    }

    BOOL operator()(MSG* msg)
    {
        const bool fail = m_failuresBeforeEachMessage == kEveryRead || m_failuresInARow < m_failuresBeforeEachMessage;
        if (fail && !m_spun) {
            if (m_failuresInARow < kSpinningReads) {
                ++m_failures;
                ++m_failuresInARow;
                return -1;
            }
            m_spun = true;
            m_onSpinning();
        }
        m_failuresInARow = 0;
        ++m_messages;
        return ::GetMessageA(msg, nullptr, 0, 0);
    }

    int Failures() const { return m_failures; }
    int Messages() const { return m_messages; }
    // The loop went on failing until onSpinning ended it.
    bool Spun() const { return m_spun; }

private:
    const int m_failuresBeforeEachMessage;
    const std::function<void()> m_onSpinning;
    int m_failures = 0;
    int m_failuresInARow = 0;
    int m_messages = 0;
    bool m_spun = false;
};
