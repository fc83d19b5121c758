#pragma once

#include <string>
#include <string_view>

// A fresh directory for one test, removed with everything in it (read-only
// parts included) when the test ends.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& Path() const { return m_path; }
    std::string Join(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

// Test helpers for files, by path.
void WriteTestFile(const std::string& path, std::string_view bytes);
bool TestFileExists(const std::string& path);
std::string ReadTestFile(const std::string& path);
