// Program entry: command line, start-up and shut-down.
#pragma once

constexpr int ElementNameSlots = 30;
constexpr int ElementNameSize = 30;  // 29 characters and the zero byte

extern char ElementNames[ElementNameSlots][ElementNameSize];
extern bool KeepScreen;

// Start-up, the main menu bar, shut-down. Ends the program with exit code 0.
[[noreturn]] void RunProgram(int argc, char** argv);
// The command line into CatalogueFileName, SchemeFileName and KeepScreen.
void ReadCommandLine(int argc, char** argv);
