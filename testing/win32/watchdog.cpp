#include "testing/win32/watchdog.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

class Watchdog {
public:
    Watchdog() : m_thread([this] { Watch(); }) { m_thread.detach(); }

    void Arm(const std::string& what, DWORD limitMs)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_what = what;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        m_armed = true;
        m_changed.notify_all();
    }

    void Disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (!m_armed) {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "watchdog: %s is still running past its limit; ending the test program\n",
                             m_what.c_str());
                std::fflush(stderr);
                ::TerminateProcess(::GetCurrentProcess(), 3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread;
};

Watchdog& TheWatchdog()
{
    // Never destroyed: its thread runs until the process ends.
    static Watchdog* watchdog = new Watchdog;
    return *watchdog;
}

} // namespace

void ArmWatchdog(const std::string& what, DWORD limitMs)
{
    TheWatchdog().Arm(what, limitMs);
}

void DisarmWatchdog()
{
    TheWatchdog().Disarm();
}
