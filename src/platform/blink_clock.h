// The PC's blink as a driver that draws it itself keeps time for it: the
// VGA's 32 frames of 70 Hz on, as many off.
#pragma once

#include <chrono>

class BlinkClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Phase{457};

    // Whether the next phase is due; a deadline long past means blinking
    // starts now, and the first phase is a whole one.
    bool Due();
    // The wait in milliseconds until the next phase, or less if timeout
    // (-1: none) is sooner.
    int Timeout(int timeout);
    // The other phase is shown: the next is due a phase from now.
    void Turned() { deadline = Clock::now() + Phase; }

private:
    Clock::time_point deadline{};
};
