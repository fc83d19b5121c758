#pragma once

#include <string>
#include <string_view>

// A fresh directory under $TMPDIR (else /tmp), removed with everything in it
// (read-only parts included) when this goes.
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

// Whether anything stands at `path` (a dangling symbolic link too).
bool TestFileExists(const std::string& path);
