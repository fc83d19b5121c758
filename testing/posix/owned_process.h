#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A child process of the test. One still running when this goes is killed,
// and every end is collected: no child outlives its test or stays a zombie.
class OwnedProcess {
public:
    OwnedProcess() = default;
    explicit OwnedProcess(pid_t pid) : m_pid(pid) {}
    ~OwnedProcess();
    OwnedProcess(OwnedProcess&& other) noexcept;
    OwnedProcess& operator=(OwnedProcess&& other) noexcept;
    OwnedProcess(const OwnedProcess&) = delete;
    OwnedProcess& operator=(const OwnedProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Id() const { return m_pid; }

    void Signal(int signal) const;
    // The raw wait status once the process has ended within `limit` (0: has
    // it ended now?), or nothing while it still runs.
    std::optional<int> WaitForEnd(std::chrono::milliseconds limit);
    // Kills the process and waits for its end: the raw wait status.
    int Kill();

private:
    pid_t m_pid = -1;
    std::optional<int> m_status; // once ended
};

// Starts `program` with `args`, its standard input, output and error on the
// given descriptors (-1: those of this process). Not started when the
// program cannot be run.
OwnedProcess Spawn(const std::string& program, const std::vector<std::string>& args, int in, int out, int err);
