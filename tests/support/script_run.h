// Running program code to the end of a test's script.
#pragma once

#include <functional>

// What a run gives back when the script ran out while the program still
// waited for input; no screen returns it.
constexpr int StillWaiting = -1000;
// What a run gives back when the program ended (Exit).
constexpr int ProgramEnded = -2000;

// Runs the code: its result, StillWaiting when the script ran out, or
// ProgramEnded with the exit code in *exitCode when the program ended.
// Without exitCode an end of the program is passed on to the test.
int RunScript(const std::function<int()>& run, int* exitCode = nullptr);
