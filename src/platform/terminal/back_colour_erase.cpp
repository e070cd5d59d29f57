/*
 * Accepts bce outside tmux and screen, where both variables are null or empty, and inside them
 * only when TERM starts with either name.
 */
#include "platform/terminal/back_colour_erase.h"

#include <cstring>

namespace {

bool StartsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

}  // namespace

bool BackColourEraseTrusted(const char* term, const char* tmux, const char* sty) {
    bool inside = (tmux && *tmux) || (sty && *sty);
    if (!inside) return true;
    return term && (StartsWith(term, "tmux") || StartsWith(term, "screen"));
}
