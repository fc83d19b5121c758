#include "stress/faults/path_state.h"

#include <windows.h>

namespace {

const char* KindName(PathState::Kind kind)
{
    switch (kind) {
    case PathState::Kind::Missing:
        return "nothing";
    case PathState::Kind::File:
        return "a file";
    case PathState::Kind::Directory:
        return "a directory";
    }
    return "?";
}

} // namespace

PathState StateOf(const std::string& path)
{
    PathState state;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return state;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        state.kind = PathState::Kind::Directory;
        return state;
    }
    state.kind = PathState::Kind::File;
    state.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return state;
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        state.bytes.append(buffer, got);
    ::CloseHandle(file);
    return state;
}

std::string Describe(const PathState& state)
{
    std::string text = KindName(state.kind);
    if (state.kind == PathState::Kind::File)
        text += " of " + std::to_string(state.bytes.size()) + " bytes" + (state.readOnly ? ", read-only" : "");
    return text;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    ::CloseHandle(file);
    return ok;
}

void RemovePath(const std::string& path)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(path.c_str());
}
