// The one write loop: the whole buffer, again after interruptions and short
// writes.
#pragma once

#include <cstddef>

// Writes length bytes to fd, retrying after EINTR and short writes; stops
// at the first other failure. Returns the bytes written, or -1 when the
// first write failed. Async-signal-safe (only write is called).
long WriteAll(int fd, const char* data, size_t length);
