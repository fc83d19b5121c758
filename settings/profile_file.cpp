#include "settings/profile_file.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }

    // Closing reports late write errors (full disk on some file systems).
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A file or directory without any write permission bit counts as read-only
// even for root, as the read-only attribute does on Windows.
bool IsWritable(const std::string& path, const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

bool CreateDirectories(const std::string& directory)
{
    struct stat status;
    if (::stat(directory.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const std::string parent = DirectoryOf(directory);
    if (parent != directory && !CreateDirectories(parent))
        return false;
    return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is durable once the directory is flushed too; the file is
// complete either way, so a failure here loses nothing.
void SyncDirectory(const std::string& directory)
{
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

// The file a replacement writes: the target of a symbolic link, so that a
// linked profile stays linked.
std::optional<std::string> ReplacedPath(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

} // namespace

ProfileFileContents ReadProfileFile(const std::string& path)
{
    // Non-blocking, so that a pipe at the path cannot hold the reader up.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        return {errno == ENOENT ? ProfileFileState::Missing : ProfileFileState::Unreadable, {}};
    struct stat status;
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {ProfileFileState::Unreadable, {}};

    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return {ProfileFileState::Unreadable, {}};
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return {ProfileFileState::Read, std::move(text)};
}

namespace {

struct ReplacementTarget {
    std::string path;
    std::string directory;
    bool exists = false;
    struct stat status {};
};

// The file a replacement would write, when this process may replace it: the
// file (if there is one) and its directory must be writable.
std::optional<ReplacementTarget> WritableTarget(const std::string& path, bool createDirectories)
{
    const std::optional<std::string> resolved = ReplacedPath(path);
    if (!resolved)
        return std::nullopt;
    ReplacementTarget target;
    target.path = *resolved;
    target.directory = DirectoryOf(target.path);
    if (createDirectories && !CreateDirectories(target.directory))
        return std::nullopt;
    struct stat directoryStatus;
    if (::stat(target.directory.c_str(), &directoryStatus) != 0 || !IsWritable(target.directory, directoryStatus))
        return std::nullopt;
    target.exists = ::stat(target.path.c_str(), &target.status) == 0;
    if (!target.exists && errno != ENOENT)
        return std::nullopt;
    if (target.exists && (!S_ISREG(target.status.st_mode) || !IsWritable(target.path, target.status)))
        return std::nullopt;
    return target;
}

} // namespace

bool IsProfileFileWritable(const std::string& path)
{
    return WritableTarget(path, false).has_value();
}

bool ReplaceProfileFile(const std::string& path, std::string_view text)
{
    const std::optional<ReplacementTarget> target = WritableTarget(path, true);
    if (!target)
        return false;

    // mkostemp picks a name nobody holds and opens it exclusively.
    std::string temporary = target->directory + "/." + FileNameOf(target->path) + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return false;
    const mode_t mode = target->exists ? (target->status.st_mode & 07777) : (S_IRUSR | S_IWUSR);
    bool written = WriteAll(fd.Get(), text) && ::fchmod(fd.Get(), mode) == 0;
    // Only root may hand the new file to the old one's owner; for anyone
    // else the old file was, in all but odd set-ups, their own already.
    if (written && target->exists && ::geteuid() == 0)
        written = ::fchown(fd.Get(), target->status.st_uid, target->status.st_gid) == 0;
    written = written && ::fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    if (!written || ::rename(temporary.c_str(), target->path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(target->directory);
    return true;
}
