// Windows hands main its arguments in the ANSI code page, where a name
// outside it is lost; the programs take them from the wide command line
// instead, as UTF-8 like every name they pass on.
#pragma once

// Replaces argc and argv with the UTF-8 form of the process's command line
// (kept for the rest of the run); leaves them as they are when it cannot
// be read.
void UseUtf8Arguments(int* argc, char*** argv);
