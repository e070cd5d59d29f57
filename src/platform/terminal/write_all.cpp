/*
 * Sends what is left after each short write; a result of 0 also ends the loop.
 */
#include "platform/terminal/write_all.h"

#include <cerrno>
#include <unistd.h>

void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= size_t(n);
    }
}
