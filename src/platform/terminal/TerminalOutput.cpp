/*
 * Repeats write from where the last one stopped until no bytes are left.
 */
#include "platform/terminal/TerminalOutput.h"

#include <unistd.h>

#include <cerrno>

void writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero ends the loop too, since retrying without progress could spin forever.
        if (n <= 0) return;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}
