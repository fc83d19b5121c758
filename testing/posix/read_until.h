#pragma once

#include <chrono>
#include <functional>
#include <string>

enum class ReadEnd { Done, Closed, TimedOut };

// Appends what `fd` gives to `text` until `done(text)` holds, the other end
// closes, or `limit` passes.
ReadEnd ReadUntil(int fd, std::string& text, const std::function<bool(const std::string&)>& done,
                  std::chrono::milliseconds limit);
