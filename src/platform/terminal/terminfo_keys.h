// The key sequences that the current terminal's description names, as
// decoder options.
#pragma once

#include "platform/terminal/input_decoder.h"

// Needs a current terminal (setupterm or newterm).
DecoderOptions TerminfoDecoderOptions();

// The colour count of the terminal's description ($TERM), read without
// touching the terminal (0 when it names none); -1 when there is no
// description.
int DescribedColours(int fd);
