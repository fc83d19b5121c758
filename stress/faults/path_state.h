#pragma once

// What stands at a path of the Windows file system, for comparing what the
// program left behind with what the system's own functions left.

#include <string>

struct PathState {
    enum class Kind { Missing, File, Directory } kind = Kind::Missing;
    std::string bytes;   // of a file
    bool readOnly = false;

    bool operator==(const PathState&) const = default;
};

PathState StateOf(const std::string& path);
// "nothing", "a directory", "a file of N bytes, read-only"...
std::string Describe(const PathState& state);

// Whatever stands at `path` goes, read-only or not.
void RemovePath(const std::string& path);
