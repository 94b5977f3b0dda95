#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// The system calls a file replacement makes, so that tests can make any one of them fail the
// way a full disk or a read-only directory does.
struct FileCalls {
    // As mkstemps: the six X before the last `suffixLength` characters of the template are
    // filled in.
    int (*MakeTemporary)(char* nameTemplate, int suffixLength);
    ssize_t (*Write)(int fd, const void* data, std::size_t size);
    int (*Sync)(int fd);
    int (*Rename)(const char* from, const char* to);
};
FileCalls SystemFileCalls();

// The temporary file a save of the file named `name` writes before the rename:
// ".stowly-NAME.XXXXXX.tmp" beside it, the six X filled in with letters and digits. No user
// names a file so, which is what lets a later save clear the leftovers of a killed one without
// ever touching a file of the user's.
std::string TemporaryNameTemplate(const std::string& name);

// Gives the existing file at `path` the new content without ever leaving it half written: the
// content goes to a temporary file beside it, is flushed to the disk, and the temporary file is
// renamed over the old one. The file keeps its permission bits (and its owner where that can be
// set). A symbolic link is followed, so the link stays and its target gets the content; a file
// with further hard links gets a new file under this name, the other names keep the old one. A
// file nobody may write (no write permission for this user, or none for anyone) is refused with
// EACCES. On any failure the old file is left as it was, the temporary file is removed and
// false returned with errno saying why. Temporary files left by a save that was killed are
// removed first (see RemoveStaleTemporaries).
bool ReplaceFileContent(const std::string& path, const std::string& content,
                        const FileCalls& calls = SystemFileCalls());

// Writes `content` to the file at `path`, creating it when there is none, such that the name
// never shows a partial file: a regular file (new or old) gets its content as
// ReplaceFileContent gives it; something else by that name (a device such as /dev/full, a
// FIFO) is written directly, since there is nothing to swap. The write, the flush and the close
// are all checked; false with errno saying why on any failure.
bool WriteFileContent(const std::string& path, const std::string& content,
                      const FileCalls& calls = SystemFileCalls());

// Writes the open file descriptor's content, returning false with errno set on a failure.
using ContentWriter = std::function<bool(int fd)>;

// As WriteFileContent, for content made while it is written, too large to hold at once (a PDF
// of a thousand pages): `write` gets the temporary file (or the device) and writes the content
// into it; the flush, the close and the rename follow as for any other content.
bool WriteFileStreamed(const std::string& path, const ContentWriter& write,
                       const FileCalls& calls = SystemFileCalls());

// Writes the file at its name, returning false with errno set on a failure.
using NamedContentWriter = std::function<bool(const std::string& name)>;

// As WriteFileStreamed, for a library that writes only to a file it opens by name (the XLSX
// writer): `write` gets the temporary file's name (or the device's) and writes the whole file
// there. Whatever it leaves there is flushed and renamed as WriteFileStreamed does.
bool WriteFileByName(const std::string& path, const NamedContentWriter& write,
                     const FileCalls& calls = SystemFileCalls());

// A save that was killed leaves its temporary file (".stowly-stowly.ini.Ab12Cd.tmp") behind.
// Every save holds a lock on its own temporary file until the rename, and a killed process
// holds none, so a temporary file of exactly that form beside the file at `path` that can be
// locked is stale and is removed. Files of any other name, and temporary files of a save still
// running, stay.
void RemoveStaleTemporaries(const std::string& path);
