// Closing standard output as the last step of a program's output.
#pragma once

// Flushes and closes standard output. A write that failed (a full disk, a
// closed pipe), now or earlier, is told in one line on standard error,
// "PROGRAM: cannot write standard output: reason", and gives false.
bool CloseStandardOutputOf(const char* program);
