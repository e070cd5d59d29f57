// Writing to the terminal whole: a descriptor that another program left
// non-blocking takes a frame in parts, and the rest waits until the
// terminal has room.
#pragma once

#include <sys/types.h>
#include <cstddef>

// The system's write, or a stand-in for tests.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t length);

// Writes length bytes to fd through call: again after interruptions and
// short writes, after waiting for room where the descriptor has none
// (EAGAIN). False at any other failure, when part of the bytes may have
// gone out.
bool WriteWhole(int fd, const char* data, size_t length, WriteCall call);
