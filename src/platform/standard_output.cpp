#include "platform/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool CloseStandardOutputOf(const char* program) {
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
    if (reason)
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(reason));
    else
        std::fprintf(stderr, "%s: cannot write standard output\n", program);
    return false;
}
