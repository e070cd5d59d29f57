// What terminals do differently, by TERM and by the user's settings in the
// environment, worked out without touching the terminal.
#pragma once

// The mouse reports asked for. HKFEDIT_MOUSE=motion|clicks|off chooses;
// otherwise motion, but only clicks under GNU screen, which holds a lone Esc
// until the next key while motion reports are on.
enum class MouseMode { Motion, Clicks, Off };
MouseMode ChooseMouseMode(const char* term, const char* tmux, const char* setting, bool terminalHasMouse);

// How blinking cells are shown. HKFEDIT_BLINK=terminal|emulate|bright
// chooses; otherwise the terminal's blink, emulated where the terminal is
// known to show it as nothing at all.
enum class BlinkMode { Terminal, Emulate, Bright };
BlinkMode ChooseBlinkMode(const char* term, const char* setting);
