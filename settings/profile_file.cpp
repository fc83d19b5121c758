#include "settings/profile_file.h"

#include "posix/unique_fd.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// A directory is only made in one that counts as writable, as a file is only
// replaced in one: root may not make one in a read-only directory either.
bool CreateDirectories(const std::string& directory)
{
    struct stat status;
    if (::stat(directory.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const std::string parent = DirectoryOf(directory);
    if (parent != directory && !CreateDirectories(parent))
        return false;
    struct stat parentStatus;
    if (::stat(parent.c_str(), &parentStatus) != 0 || !IsWritable(parent, parentStatus))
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
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

namespace {

// Temporary files are named ".<file name>.XXXXXX", X from [A-Za-z0-9].
constexpr char kSuffixCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;

std::string TemporaryPrefix(const std::string& fileName)
{
    return "." + fileName + ".";
}

std::string TemporaryName(const std::string& fileName)
{
    unsigned char random[kSuffixLength] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's random numbers (early at boot): a name that is
        // tried again when taken need not be hard to guess.
        static unsigned long long state = static_cast<unsigned long long>(::getpid()) << 32 ^
                                          static_cast<unsigned long long>(std::time(nullptr));
        for (unsigned char& byte : random) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(state >> 56);
        }
    }
    std::string name = TemporaryPrefix(fileName);
    for (const unsigned char byte : random)
        name += kSuffixCharacters[byte % (sizeof kSuffixCharacters - 1)];
    return name;
}

bool IsTemporaryName(std::string_view name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return name.substr(prefix.size()).find_first_not_of(kSuffixCharacters) == std::string_view::npos;
}

// A replacement holds an exclusive lock on its temporary file from before the
// file has a name until it is renamed, so that a file of our pattern that can
// be locked was left by a replacement that never finished: it was killed, or
// it was made by a program that took no lock. Such files are removed when
// they are regular, have no other name, and belong to this user or to the
// owner of the profile (root hands its files to that owner).
void RemoveAbandonedTemporaries(int directory, const ReplacementTarget& target)
{
    const int listed = ::dup(directory);
    if (listed < 0)
        return;
    struct CloseDirectory {
        void operator()(DIR* entries) const { ::closedir(entries); }
    };
    const std::unique_ptr<DIR, CloseDirectory> entries(::fdopendir(listed));
    if (!entries) {
        ::close(listed);
        return;
    }
    const std::string prefix = TemporaryPrefix(FileNameOf(target.path));
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        UniqueFd file(::openat(directory, entry->d_name,
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status;
        if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
            continue;
        if (status.st_uid != ::geteuid() && !(target.exists && status.st_uid == target.status.st_uid))
            continue;
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a replacement is under way
        struct stat named;
        if (::fstatat(directory, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == status.st_dev &&
            named.st_ino == status.st_ino)
            ::unlinkat(directory, entry->d_name, 0);
    }
}

// Where a file system has no locks, a replacement goes on without: at worst
// another one removes its temporary file, and it fails.
void LockAgainstRemoval(int fd)
{
    ::flock(fd, LOCK_EX | LOCK_NB);
}

// Gives the new file its contents, permissions and owner, on disk.
bool FillReplacement(int fd, const ReplacementTarget& target, std::string_view text)
{
    const mode_t mode = target.exists ? (target.status.st_mode & 07777) : (S_IRUSR | S_IWUSR);
    if (!WriteAll(fd, text) || ::fchmod(fd, mode) != 0)
        return false;
    // Only root may hand the new file to the old one's owner; for anyone
    // else the old file was, in all but odd set-ups, their own already.
    if (target.exists && ::geteuid() == 0 && ::fchown(fd, target.status.st_uid, target.status.st_gid) != 0)
        return false;
    return ::fsync(fd) == 0;
}

enum class Outcome { Replaced, Failed, Unsupported };

// Renames the temporary file `name` over the profile, or removes it.
Outcome RenameOver(int directory, const std::string& name, const ReplacementTarget& target)
{
    if (::renameat(directory, name.c_str(), directory, FileNameOf(target.path).c_str()) != 0) {
        ::unlinkat(directory, name.c_str(), 0);
        return Outcome::Failed;
    }
    // The rename is durable once the directory is flushed too; the file is
    // complete either way, so a failure here loses nothing.
    ::fsync(directory);
    return Outcome::Replaced;
}

// The new file is written without a name (O_TMPFILE), so a process killed
// while writing leaves nothing behind; it gets a temporary name only for the
// rename over the profile, as no call puts a file without a name in the place
// of another. Unsupported where the file system or /proc cannot do it.
Outcome ReplaceThroughUnnamedFile(int directory, const ReplacementTarget& target, std::string_view text)
{
    UniqueFd fd(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (fd.Get() < 0)
        return Outcome::Unsupported;
    LockAgainstRemoval(fd.Get());
    if (!FillReplacement(fd.Get(), target, text))
        return Outcome::Failed;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(FileNameOf(target.path));
        if (::linkat(AT_FDCWD, self.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return RenameOver(directory, name, target);
        if (errno != EEXIST)
            return Outcome::Unsupported;
    }
    return Outcome::Failed;
}

// Where files without a name cannot be made: a temporary file with a name
// from the start, which a killed process leaves for the next replacement to
// remove.
Outcome ReplaceThroughNamedFile(int directory, const ReplacementTarget& target, std::string_view text)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = TemporaryName(FileNameOf(target.path));
        UniqueFd fd(::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   S_IRUSR | S_IWUSR));
        if (fd.Get() < 0) {
            if (errno == EEXIST)
                continue;
            return Outcome::Failed;
        }
        LockAgainstRemoval(fd.Get());
        if (!FillReplacement(fd.Get(), target, text)) {
            ::unlinkat(directory, name.c_str(), 0);
            return Outcome::Failed;
        }
        return RenameOver(directory, name, target);
    }
    return Outcome::Failed;
}

} // namespace

bool ReplaceProfileFile(const std::string& path, std::string_view text)
{
    const std::optional<ReplacementTarget> target = WritableTarget(path, true);
    if (!target)
        return false;
    UniqueFd directory(::open(target->directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0)
        return false;
    RemoveAbandonedTemporaries(directory.Get(), *target);
    // The temporary file stays open, and so locked, until it is renamed; its
    // write errors were all reported by fsync.
    Outcome outcome = ReplaceThroughUnnamedFile(directory.Get(), *target, text);
    if (outcome == Outcome::Unsupported)
        outcome = ReplaceThroughNamedFile(directory.Get(), *target, text);
    return outcome == Outcome::Replaced;
}
