/*
 * Offers the unsent rest of the buffer to the call until all is taken, sleeping in poll while the
 * descriptor is full.
 */
#include "platform/terminal/terminal_write.h"

#include <poll.h>
#include <cerrno>

bool WriteWhole(int fd, const char* data, size_t length, WriteCall call) {
    size_t done = 0;
    while (done < length) {
        ssize_t n = call(fd, data + done, length - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so it is tested first and fails.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        pollfd room = {fd, POLLOUT, 0};
        if (::poll(&room, 1, -1) < 0 && errno != EINTR) return false;
        if (room.revents & (POLLERR | POLLNVAL)) return false;
    }
    return true;
}
