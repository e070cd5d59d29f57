// Counts the write calls that reach a terminal: write(2) is wrapped for the
// whole benchmark program, and a call counts when its descriptor is the one
// watched and refers to a terminal at that moment (the display points it
// at a memory file while it gathers a frame).
#pragma once

#include <cstddef>

void WatchWrites(int fd);
// Write calls to the watched terminal since the last call.
long TakeWriteCalls();
