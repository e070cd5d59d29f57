#include "standard_output.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/standard_output.h"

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
    closedWell = CloseStandardOutputOf("hkftool");
    return closedWell;
}

void CloseStandardOutputAtExit() { std::atexit(CloseAtExit); }
