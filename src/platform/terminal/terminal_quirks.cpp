/*
 * Turns environment strings and what the description offers into a mouse mode and a blink mode; a
 * setting that is unset or not recognized falls through to the choice by TERM prefix.
 */
#include "platform/terminal/terminal_quirks.h"

#include <cstring>
#include <initializer_list>

namespace {

bool Starts(const char* text, const char* start) { return text && std::strncmp(text, start, std::strlen(start)) == 0; }

bool Is(const char* setting, const char* value) { return setting && std::strcmp(setting, value) == 0; }

}  // namespace

MouseMode ChooseMouseMode(const MultiplexerHints& hints, const char* setting, bool terminalHasMouse) {
    if (Is(setting, "motion")) return MouseMode::Motion;
    if (Is(setting, "clicks")) return MouseMode::Clicks;
    if (Is(setting, "off") || !terminalHasMouse) return MouseMode::Off;
    // TERM screen-256color with TMUX set and STY empty gives false, so Motion; a nonempty STY
    // gives Off.
    bool screen = Starts(hints.term, "screen") && ((hints.sty && *hints.sty) || !(hints.tmux && *hints.tmux));
    return screen ? MouseMode::Off : MouseMode::Motion;
}

BlinkMode ChooseBlinkMode(const char* term, const char* setting, bool terminalHasBlink) {
    // Tested before the lack of a blink string, while "terminal" comes after it and so cannot
    // override that lack.
    if (Is(setting, "bright")) return BlinkMode::Bright;
    if (Is(setting, "emulate") || !terminalHasBlink) return BlinkMode::Emulate;
    if (Is(setting, "terminal")) return BlinkMode::Terminal;
    for (const char* family : {"rxvt-unicode", "xterm-kitty", "kitty", "alacritty"})
        if (Starts(term, family)) return BlinkMode::Emulate;
    return BlinkMode::Terminal;
}
