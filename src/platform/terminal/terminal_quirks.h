// What terminals do differently, by TERM and by the user's settings in the
// environment, worked out without touching the terminal.
#pragma once

// The mouse reports asked for. HKFEDIT_MOUSE=motion|clicks|off chooses;
// otherwise motion, but none under GNU screen, which holds a lone Esc until
// the next key while any mouse reports are on. Under screen: TERM is
// screen's, and screen's $STY is set or tmux's $TMUX is not (tmux may name
// itself screen too; screen inside tmux inherits $TMUX).
enum class MouseMode { Motion, Clicks, Off };
struct MultiplexerHints {
    const char* term;  // $TERM
    const char* tmux;  // $TMUX
    const char* sty;   // $STY
};
MouseMode ChooseMouseMode(const MultiplexerHints& hints, const char* setting, bool terminalHasMouse);

// How blinking cells are shown. HKFEDIT_BLINK=terminal|emulate|bright
// chooses; otherwise the terminal's blink, emulated where the terminal is
// known to show it as nothing at all. Without a blink string in the
// description the terminal's blink is nothing: emulated, unless bright.
enum class BlinkMode { Terminal, Emulate, Bright };
BlinkMode ChooseBlinkMode(const char* term, const char* setting, bool terminalHasBlink);
