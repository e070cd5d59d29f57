// Writing to the terminal: the whole buffer, again after interruptions.
#pragma once

#include <cstddef>

// Writes length bytes to fd, retrying after EINTR and short writes; stops
// at the first other failure. Async-signal-safe (only write is called).
void WriteAll(int fd, const char* data, size_t length);
