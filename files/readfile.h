#pragma once

#include <cstddef>
#include <string>

// Reading a whole file a user named, bounded before it is read.
enum class FileRead { Read, NoFile, Failed, TooLarge };

// The whole file at `path` into `content`, which must be a regular file (a link to one counts)
// of at most `mostBytes`. The file is opened without blocking, so a FIFO or a device by that name
// cannot hold the program up; its type is checked on the open descriptor, so it cannot change in
// between. On Failed, errno says why; on anything but Read, `content` is empty.
FileRead ReadWholeFile(const std::string& path, std::size_t mostBytes, std::string& content);
