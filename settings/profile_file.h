#pragma once

#include <string>
#include <string_view>

// The profile file on POSIX systems: read whole, and replaced in one step.

enum class ProfileFileState {
    Missing,     // no file at the path
    Unreadable,  // something is there that cannot be read as a file
    Read,
};

struct ProfileFileContents {
    ProfileFileState state = ProfileFileState::Missing;
    std::string text;
};

ProfileFileContents ReadProfileFile(const std::string& path);

// Replaces the file at `path` by `text` in one step: a temporary file is
// written beside it, flushed to disk and renamed over it, so the file is
// always either the old or the new one. The temporary file has no name while
// it is written, so a process killed meanwhile leaves nothing behind (where
// the file system allows; elsewhere, and in the moment between naming and
// renaming, the next replacement removes what a killed one left). Missing
// directories are created (owner only). The old file's permissions and owner
// are kept; a new file is readable by its owner only. A symbolic link at
// `path` stays: its target is replaced. Fails, changing nothing, when the
// file or its directory is read-only (no write permission bit, or no write
// access for this process), or a missing directory would have to be made in
// a read-only one.
bool ReplaceProfileFile(const std::string& path, std::string_view text);

// Whether ReplaceProfileFile could replace the file now (missing directories
// count as not writable: this creates nothing).
bool IsProfileFileWritable(const std::string& path);
