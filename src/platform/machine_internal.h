// What the machine's default services share between their files.
#pragma once

// Whether a and b are equal without regard to ASCII case.
bool SameIgnoringCase(const char* a, const char* b);

#ifndef _WIN32
// Opens name with flags (O_NONBLOCK and O_CLOEXEC added, so that a FIFO
// never waits) when it is a regular file, its descriptor then blocking as
// usual; -1 otherwise.
int OpenRegularFile(const char* name, int flags);
#endif
