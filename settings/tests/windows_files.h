#pragma once

// Plain file helpers for the Windows test programs (whole files, by path).

#include <optional>
#include <string>
#include <string_view>

bool WriteWholeFile(const std::string& path, std::string_view bytes);

// The file's bytes, or nothing when there is no such file.
std::optional<std::string> ReadWholeFile(const std::string& path);

// A directory of our own under the system's temporary directory, removed
// with its files (read-only ones included) at the end.
class PrivateDirectory {
public:
    PrivateDirectory();
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    const std::string& Path() const { return m_path; }
    std::string Join(std::string_view name) const { return m_path + "\\" + std::string(name); }

private:
    std::string m_path;
};

// Deletes a file, read-only or not, if it is there.
void RemoveFile(const std::string& path);
