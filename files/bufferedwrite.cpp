/*
 * Gathers text into 65536-byte blocks and writes them to a descriptor, keeping the first failure.
 * After a failure, Add drops its text and Flush writes nothing. Finish writes the rest and sets
 * errno to the failure's error.
 */
#include "files/bufferedwrite.h"

#include <cerrno>
#include <unistd.h>

namespace {

// A block is written once it holds this much.
constexpr std::size_t BlockBytes = 1 << 16;

} // namespace

void BufferedWrite::Add(std::string_view text) {
    if (failed)
        return;
    pending.append(text);
    if (pending.size() >= BlockBytes)
        Flush();
}

void BufferedWrite::Flush() {
    std::size_t done = 0;
    while (!failed && done < pending.size()) {
        const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
        // A write interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure with EIO, so the loop cannot spin forever.
        if (n <= 0) {
            failed = true;
            error = n < 0 ? errno : EIO;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // Cleared even after a failure, since those bytes will never be written.
    pending.clear();
}

bool BufferedWrite::Finish() {
    Flush();
    errno = error;
    return !failed;
}
