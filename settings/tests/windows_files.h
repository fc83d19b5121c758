#pragma once

// Directories and files of the Windows test programs, by path (whole files:
// testing/files/whole_file.h).

#include <string>
#include <string_view>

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
