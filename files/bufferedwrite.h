#pragma once

#include <string>
#include <string_view>

// Text written to an open file a block at a time, for content made piece by piece (a table of a
// million rows) that should never be held whole. Every write is checked; after the first
// failure the rest is dropped and Finish reports it.
class BufferedWrite {
  public:
    explicit BufferedWrite(int fd) : fd(fd) {}
    void Add(std::string_view text);
    // Writes what is pending; false with errno set when any write failed.
    bool Finish();

  private:
    void Flush();
    int fd;
    std::string pending;
    bool failed = false;
    int error = 0;
};
