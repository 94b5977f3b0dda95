/*
 * Reads a named file into a string under a size bound, checking type and size on the open
 * descriptor, then the running total while reading.
 */
#include "files/readfile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileRead ReadWholeFile(const std::string& path, std::size_t mostBytes, std::string& content) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::NoFile : FileRead::Failed;
    struct stat info {};
    FileRead result = FileRead::Read;
    if (::fstat(fd, &info) != 0)
        result = FileRead::Failed;
    else if (!S_ISREG(info.st_mode))
        result = FileRead::NoFile;
    else if (static_cast<std::uintmax_t>(info.st_size) > mostBytes)
        result = FileRead::TooLarge;
    char buffer[65536];
    // Runs only if every fstat check passed; a read returning 0 ends it at end of file.
    while (result == FileRead::Read) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = FileRead::Failed;
        if (n <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read, or one that reports no size at all.
        if (content.size() > mostBytes)
            result = FileRead::TooLarge;
    }
    // close may overwrite errno, so the read's error is kept for a Failed result.
    const int readError = errno;
    ::close(fd);
    errno = readError;
    // A TooLarge or Failed result never returns part of the file.
    if (result != FileRead::Read)
        content.clear();
    return result;
}
