#include "files/replacefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(const FileCalls& calls, int fd, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = calls.Write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO; // no progress and no reason given
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself is only durable once the directory entry is on the disk too; a failure
// here leaves a complete file either way, so it is not reported.
void SyncDirectory(const std::string& directory, const FileCalls& calls) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    calls.Sync(fd);
    ::close(fd);
}

constexpr std::string_view TemporaryPrefix = ".stowly-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t RandomPart = 6;
// Room in a name of at most 255 bytes for the prefix, the random part and the suffix: a longer
// target name is cut in its temporary's name, and the same cut recognises its leftovers.
constexpr std::size_t LongestBase = 200;

std::string_view TemporaryBase(std::string_view base) {
    return base.substr(0, LongestBase);
}

// Whether `name` is the temporary file of a save of `base`, in exactly the form
// TemporaryNameTemplate gives it.
bool TemporaryName(std::string_view name, std::string_view base) {
    base = TemporaryBase(base);
    const std::size_t size =
        TemporaryPrefix.size() + base.size() + 1 + RandomPart + TemporarySuffix.size();
    if (name.size() != size || !name.starts_with(TemporaryPrefix) ||
        !name.ends_with(TemporarySuffix))
        return false;
    name.remove_prefix(TemporaryPrefix.size());
    if (!name.starts_with(base) || name[base.size()] != '.')
        return false;
    for (const char c : name.substr(base.size() + 1, RandomPart))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

void RemoveTemporariesBeside(const std::string& directory, const std::string& base) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!TemporaryName(entry->d_name, base))
            continue;
        const std::string name = directory + entry->d_name;
        const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(name.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

std::string ResolvedPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

} // namespace

void RemoveStaleTemporaries(const std::string& path) {
    const std::string target = ResolvedPath(path);
    if (target.empty())
        return;
    const std::size_t slash = target.find_last_of('/') + 1;
    RemoveTemporariesBeside(target.substr(0, slash), target.substr(slash));
}

std::string TemporaryNameTemplate(const std::string& name) {
    return std::string(TemporaryPrefix) + std::string(TemporaryBase(name)) + "." +
           std::string(RandomPart, 'X') + std::string(TemporarySuffix);
}

FileCalls SystemFileCalls() {
    return {::mkstemps, ::write, ::fsync, ::rename};
}

namespace {

// What writes the content: into the open temporary file, or by its name.
using TemporaryWriter = std::function<bool(int fd, const std::string& name)>;

// The content into a fresh temporary file beside `target`, flushed to the disk and renamed over
// it. `old` is the file being replaced, whose owner and mode the new one keeps; without one the
// new file has the mode a program's new files get (0666 less the umask).
bool WriteThroughTemporary(const std::string& target, const TemporaryWriter& write,
                           const struct stat* old, const FileCalls& calls) {
    const std::size_t slash = target.find_last_of('/') + 1;
    const std::string directory = target.substr(0, slash);
    RemoveTemporariesBeside(directory, target.substr(slash));

    std::string name = directory + TemporaryNameTemplate(target.substr(slash));
    const int fd = calls.MakeTemporary(name.data(), static_cast<int>(TemporarySuffix.size()));
    if (fd < 0)
        return false;
    // Marks the temporary file as in use until the rename (see RemoveStaleTemporaries).
    ::flock(fd, LOCK_EX);
    if (old != nullptr) {
        // Owner first: changing it may clear the set-id bits that the mode then restores. Both
        // are best effort: only the superuser may give a file away, and some file systems keep
        // no modes; the content matters more than either.
        [[maybe_unused]] const int ownerKept = ::fchown(fd, old->st_uid, old->st_gid);
        [[maybe_unused]] const int modeKept = ::fchmod(fd, old->st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        [[maybe_unused]] const int modeSet = ::fchmod(fd, 0666 & ~mask);
    }
    bool ok = false;
    try {
        ok = write(fd, name) && calls.Sync(fd) == 0;
    } catch (...) {
        // A writer that gives up by throwing (a run refused half way) leaves nothing behind.
        ::close(fd);
        ::unlink(name.c_str());
        throw;
    }
    ok = ::close(fd) == 0 && ok;
    ok = ok && calls.Rename(name.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int failure = errno;
        ::unlink(name.c_str());
        errno = failure;
        return false;
    }
    SyncDirectory(directory, calls);
    return true;
}

// Straight into something that is not a regular file (a device, a FIFO): there is nothing to
// replace and no directory entry to swap, but the write and the close are still checked.
bool WriteInPlace(const std::string& path, const TemporaryWriter& write) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    errno = 0;
    bool ok = write(fd, path);
    const int failure = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok && errno == 0)
        errno = failure;
    return ok;
}

ContentWriter WritingAll(const std::string& content, const FileCalls& calls) {
    return [&content, &calls](int fd) { return WriteAll(calls, fd, content); };
}

TemporaryWriter IntoOpenFile(const ContentWriter& write) {
    return [&write](int fd, const std::string&) { return write(fd); };
}

// Nobody may write it: no write permission for this user, or none for anyone, which even the
// superuser (whom no permission check stops) is meant to respect, as the catalogue does.
bool ReadOnly(const std::string& target, const struct stat& info) {
    return ::access(target.c_str(), W_OK) != 0 ||
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool Replace(const std::string& path, const TemporaryWriter& write, const FileCalls& calls) {
    const std::string target = ResolvedPath(path);
    if (target.empty())
        return false;
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return false;
    if (!S_ISREG(old.st_mode)) {
        errno = EINVAL;
        return false;
    }
    // The rename would replace it all the same, since that asks only the directory: a file the
    // user protected from writing is refused as the catalogue refuses one.
    if (ReadOnly(target, old)) {
        errno = EACCES;
        return false;
    }
    return WriteThroughTemporary(target, write, &old, calls);
}

bool Write(const std::string& path, const TemporaryWriter& write, const FileCalls& calls) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return WriteInPlace(path, write);
        return Replace(path, write, calls);
    }
    if (errno != ENOENT)
        return false;
    // A new file. (A dangling link by that name is replaced by the file.)
    std::string target = path;
    if (target.find('/') == std::string::npos)
        target = "./" + target;
    return WriteThroughTemporary(target, write, nullptr, calls);
}

} // namespace

bool ReplaceFileContent(const std::string& path, const std::string& content,
                        const FileCalls& calls) {
    const ContentWriter writer = WritingAll(content, calls);
    return Replace(path, IntoOpenFile(writer), calls);
}

bool WriteFileContent(const std::string& path, const std::string& content, const FileCalls& calls) {
    return WriteFileStreamed(path, WritingAll(content, calls), calls);
}

bool WriteFileStreamed(const std::string& path, const ContentWriter& write,
                       const FileCalls& calls) {
    return Write(path, IntoOpenFile(write), calls);
}

bool WriteFileByName(const std::string& path, const NamedContentWriter& write,
                     const FileCalls& calls) {
    return Write(
        path, [&write](int, const std::string& name) { return write(name); }, calls);
}
