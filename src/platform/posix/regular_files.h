// What the POSIX host's file services share between their files.
#pragma once

#include <sys/types.h>

// Sets errno for a file of this type that is refused for not being a
// regular file: EISDIR for a directory, else ENODEV, for which
// FileErrorText then gives the type in words ("not a regular file (a
// FIFO)").
void RefuseNotRegular(mode_t mode);

// Opens name with flags (O_NONBLOCK and O_CLOEXEC added, so that a FIFO
// never waits) when it is a regular file, its descriptor then blocking as
// usual; -1 otherwise, with errno telling why.
int OpenRegularFile(const char* name, int flags);
