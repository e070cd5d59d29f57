// Shorter attribute changes in a frame's bytes: curses sends the
// foreground and background as two SGR sequences and the colour reset
// before a full reset. Both are merged or dropped without changing what
// the terminal shows (SGR parameters take effect in order; a full reset
// resets the colours as well).
#pragma once

#include <string>

// Rewrites frame in place. sgr0 and op are the terminal's full reset and
// colour reset; op is dropped before sgr0 only where sgr0 is a plain SGR
// reset (CSI m or CSI 0 m) that at most also chooses the ASCII character
// set (ESC ( B before, or SI after). With charsetKnown (the character set
// is ASCII: nothing since the last full reset chose another), that choice
// is dropped too.
void ShortenAttributeChanges(std::string& frame, const std::string& sgr0, const std::string& op, bool charsetKnown);
// The plain SGR reset (CSI m or CSI 0 m) inside a full reset that otherwise
// only chooses the ASCII character set (ESC ( B before, or SI after); empty
// when it does more.
std::string PlainPart(const std::string& sgr0);
