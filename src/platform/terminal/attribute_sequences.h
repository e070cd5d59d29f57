// The SGR sequences of an attribute change as the renderer builds them:
// terminfo gives the video attributes and the colours one sequence each,
// and adjacent ones are sent as one. sgr0 is read for the plain reset it
// holds.
#pragma once

#include <string>

// Rewrites frame in place: each run of adjacent SGR sequences with
// parameters (CSI 38;5;227 m CSI 48;5;19 m) becomes one (CSI 38;5;227;48;5;19 m).
// Parameters take effect in order, so the terminal shows the same. An
// empty sequence (CSI m, a reset) is neither merged nor dropped.
void ShortenAttributeChanges(std::string& frame);
// The plain SGR reset (CSI m or CSI 0 m) inside a full reset that otherwise
// only chooses the ASCII character set (ESC ( B before, or SI after); empty
// when it does more.
std::string PlainPart(const std::string& sgr0);
