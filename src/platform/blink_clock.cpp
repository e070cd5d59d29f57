/*
 * Times blink phases against a steady clock: a deadline more than one phase overdue is restarted,
 * not caught up.
 */
#include "platform/blink_clock.h"

bool BlinkClock::Due() {
    auto now = Clock::now();
    if (deadline + Phase < now) deadline = now + Phase;
    return now >= deadline;
}

int BlinkClock::Timeout(int timeout) {
    auto now = Clock::now();
    Due();
    // Rounded up, so a wait of this length does not end before the deadline.
    int left = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    if (left < 0) left = 0;
    return timeout < 0 || left < timeout ? left : timeout;
}
