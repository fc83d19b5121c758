#include "settings/tests/windows_files.h"

#include <windows.h>

#include <stdexcept>

PrivateDirectory::PrivateDirectory()
{
    char temp[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof temp, temp);
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("no temporary directory");
    // One process runs one test; the tick count tells apart directories a
    // process might make one after another.
    m_path = std::string(temp) + "mirrowin-settings-" + std::to_string(GetCurrentProcessId()) + "-"
        + std::to_string(GetTickCount());
    if (!CreateDirectoryA(m_path.c_str(), nullptr))
        throw std::runtime_error("cannot create " + m_path);
}

PrivateDirectory::~PrivateDirectory()
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((m_path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                RemoveFile(Join(found.cFileName));
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(m_path.c_str());
}

void RemoveFile(const std::string& path)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}
