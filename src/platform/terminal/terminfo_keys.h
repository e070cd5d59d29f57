// The key sequences that the current terminal's description names, as
// decoder options.
#pragma once

#include "platform/terminal/input_decoder.h"

// Needs a current terminal (setupterm or newterm). erase is the terminal's
// erase character (stty erase), or -1 when unknown: the Backspace key sends
// DEL unless both it and the description's kbs say BS.
DecoderOptions TerminfoDecoderOptions(int erase);

// The colour count of the terminal's description ($TERM), read without
// touching the terminal (0 when it names none); -1 when there is no
// description.
int DescribedColours(int fd);
