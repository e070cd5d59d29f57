// What the editor's main takes from the host and the driver of its build.
#pragma once

#include <memory>

#include "platform/machine.h"

// Readies the host for the program before anything is read or written:
// on Windows the arguments and console output in UTF-8; nothing elsewhere.
void PrepareProgramHost(int* argc, char*** argv);

// The program's machine: the driver of the build beneath the machine body.
std::unique_ptr<Machine> NewProgramMachine();

// The device that machine runs on, in words for the help: "a terminal".
const char* ProgramScreenDevice();

// Waits until the process is ended by a signal or killed; never returns.
[[noreturn]] void WaitForEnding();
