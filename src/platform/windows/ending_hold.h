// Windows: a console control event (Ctrl+C, closing the window, log-off)
// arrives on a thread of its own. While a save holds the ending events,
// the handler waits here until the file is whole again.
#pragma once

// Returns once no save holds the ending events; from then on a new hold
// waits for ever, since the program is ending.
void WaitForEndingHold();
