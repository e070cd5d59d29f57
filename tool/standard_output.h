// Standard output of hkftool: every write to it counts, so a full disk or a
// closed pipe is an error and not a silent loss.
#pragma once

// Flushes and closes standard output, once; later calls repeat the first
// answer. Returns false, after one line on standard error, when any write
// to it failed.
bool CloseStandardOutput();

// Makes the end of the run close standard output unless a command has
// closed it: when that fails the exit status becomes 1. Call once at the
// start of main.
void CloseStandardOutputAtExit();
