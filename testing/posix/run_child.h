#pragma once

#include <chrono>
#include <string>
#include <vector>

// Runs a program to its end with `input` on its standard input, collecting
// what it writes. A program still running after `timeout` is killed.
struct ChildResult {
    bool exited = false;  // ended by exit(), with exitStatus
    int exitStatus = -1;
    int signal = 0;       // the signal that ended it, when not exited
    bool timedOut = false;
    std::string out;
    std::string err;
};

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

// For failure messages: how it ended ("exit status 2", "signal 9 (timed
// out)", "not started") and what it wrote, every byte shown (of a long
// output its first 300 bytes and its size).
std::string DescribeChild(const ChildResult& result);
