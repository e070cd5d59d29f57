// Default services that hold off the console control events ending the
// program while a save puts a file in place (Windows build).
#include <mutex>

#include "platform/machine.h"
#include "platform/windows/ending_hold.h"

namespace {

std::recursive_mutex& Hold() {
    static std::recursive_mutex hold;
    return hold;
}
thread_local int Holds = 0;

}  // namespace

void Machine::HoldEndingSignals() {
    Hold().lock();
    ++Holds;
}

// An event that came meanwhile takes its course here: the handler thread
// was waiting for the lock.
void Machine::ReleaseEndingSignals() {
    if (Holds == 0) return;
    --Holds;
    Hold().unlock();
}

void WaitForEndingHold() { Hold().lock(); }
