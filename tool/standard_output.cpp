#include "standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool closed = false;
bool closedWell = true;

// A command that closed standard output itself has chosen its status.
void CloseAtExit() {
    // exit() may not be called again from here.
    if (!closed && !CloseStandardOutput()) ::_exit(1);
}

}  // namespace

bool CloseStandardOutput() {
    if (closed) return closedWell;
    closed = true;
    errno = 0;
    int flushed = std::fflush(stdout);
    int reason = errno;
    // A write that failed earlier leaves the error flag even when nothing
    // was left to flush.
    bool failed = flushed != 0 || std::ferror(stdout);
    errno = 0;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        reason = errno;
    }
    if (!failed) return true;
    closedWell = false;
    if (reason)
        std::fprintf(stderr, "hkftool: cannot write standard output: %s\n", std::strerror(reason));
    else
        std::fputs("hkftool: cannot write standard output\n", stderr);
    return false;
}

void CloseStandardOutputAtExit() { std::atexit(CloseAtExit); }
