#include "stress/faults/path_state.h"

#include "testing/files/whole_file.h"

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
    state.bytes = ReadWholeFile(path).value_or("");
    return state;
}

std::string Describe(const PathState& state)
{
    std::string text = KindName(state.kind);
    if (state.kind == PathState::Kind::File)
        text += " of " + std::to_string(state.bytes.size()) + " bytes" + (state.readOnly ? ", read-only" : "");
    return text;
}

void RemovePath(const std::string& path)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(path.c_str());
}
