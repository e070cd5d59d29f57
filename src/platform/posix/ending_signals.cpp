// Default services that hold off the signals ending the program while a
// save puts a file in place.
#include "platform/ending_signals.h"

#include <signal.h>

#include "platform/machine.h"

namespace {

int Holds = 0;
sigset_t MaskBefore;

}  // namespace

void Machine::HoldEndingSignals() {
    if (Holds++ > 0) return;
    sigset_t held;
    sigemptyset(&held);
    for (int signal : FatalSignals) sigaddset(&held, signal);
    for (int signal : FaultSignals) sigdelset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &MaskBefore);
}

// A signal that came meanwhile is delivered here: the terminal machine's
// handler gives the terminal back and ends the program by it.
void Machine::ReleaseEndingSignals() {
    if (Holds == 0 || --Holds > 0) return;
    sigprocmask(SIG_SETMASK, &MaskBefore, nullptr);
}
