#include "write_calls.h"

#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>

namespace {

std::atomic<int> Watched{-1};
std::atomic<long> Calls{0};

}  // namespace

void WatchWrites(int fd) {
    Watched = fd;
    Calls = 0;
}

long TakeWriteCalls() { return Calls.exchange(0); }

// Curses and the display call write through the dynamic linker, which
// finds this definition in the program first.
extern "C" ssize_t write(int fd, const void* data, size_t length) {
    if (fd == Watched && isatty(fd)) ++Calls;
    return ssize_t(syscall(SYS_write, fd, data, length));
}
