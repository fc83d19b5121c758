#pragma once

// Files that programs started by a test write for it to read: the browser
// stand-in's and the command recorder's. Both write under another name and
// rename, so a file that exists is complete.

#include <windows.h>

#include <optional>
#include <string>

// The whole file, or nullopt while it does not exist.
std::optional<std::string> ReadFileIfPresent(const std::string& path);
// The same, waiting for the file up to `timeoutMs`.
std::optional<std::string> WaitForFile(const std::string& path, DWORD timeoutMs);

// Whether this program runs under Wine (whose browser launcher the tests
// redirect; on Windows they would reach a real browser).
bool RunningUnderWine();

// Wine's name for a path of the Linux file system.
std::string WinePath(const std::string& unixPath);
