// Program entry: command line, start-up and shut-down.
#pragma once

#include "scheme/element_names.h"

extern bool KeepScreen;

// Start-up, the main menu bar, shut-down. Ends the program with exit code 0.
[[noreturn]] void RunProgram(int argc, char** argv);
// The command line into CatalogueFileName, SchemeFileName and KeepScreen.
void ReadCommandLine(int argc, char** argv);
