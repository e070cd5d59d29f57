// A console control event that comes while a save puts its file in place
// waits until the save is done; holds nest.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/scripted_machine.h"
#include "platform/windows/ending_hold.h"

namespace {

// 0 when the event got through only at the outer release; it then keeps
// the hold, as the ending program does, so this runs in a process of its own.
int EventAgainstNestedHolds() {
    ScriptedMachine machine;
    machine.HoldEndingSignals();
    machine.HoldEndingSignals();
    std::atomic<bool> through{false};
    std::thread handler([&] {
        WaitForEndingHold();
        through = true;
    });
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
    pause();
    if (through) return 1;
    machine.ReleaseEndingSignals();
    pause();
    if (through) return 2;  // an inner release let it through
    machine.ReleaseEndingSignals();
    handler.join();
    return through ? 0 : 3;
}

TEST(EndingHold, ControlEventWaitsForTheSave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(EventAgainstNestedHolds()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
