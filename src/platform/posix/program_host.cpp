/*
 * Leaves the arguments alone; waiting sleeps again after each handled signal.
 */
#include <unistd.h>

#include "platform/program_host.h"

void PrepareProgramHost(int*, char***) {}

void WaitForEnding() {
    for (;;) ::pause();
}
