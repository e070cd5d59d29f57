/*
 * Passes arguments and console output to their UTF-8 set-up; the wait sleeps hour after hour and
 * never returns.
 */
#include <chrono>
#include <thread>

#include "platform/program_host.h"
#include "platform/windows/utf8_arguments.h"
#include "platform/windows/utf8_console.h"

void PrepareProgramHost(int* argc, char*** argv) {
    UseUtf8Arguments(argc, argv);
    UseUtf8ConsoleOutput();
}

void WaitForEnding() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
