#include "platform/terminal/terminal_modes.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/terminal/curses_include.h"
#include "platform/terminal/display.h"
#include "platform/terminal/signals_internal.h"
#include "platform/terminal/terminal_write.h"

namespace {

// Any-event mouse tracking with SGR reports (1000 for terminals without
// 1003), or clicks only.
constexpr char MouseMotionOn[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char MouseClicksOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char MouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// Alt as an Esc prefix (metaSendsEscape), the terminal's own setting saved
// first and given back at the end; in place of the meta mode that sets the
// eighth bit, which curses would switch on and never off.
constexpr char AltPrefixSave[] = "\x1b[?1036s";
constexpr char AltPrefixOn[] = "\x1b[?1036h";
constexpr char AltPrefixOff[] = "\x1b[?1036r";

const char* MouseOn(MouseMode mode) {
    switch (mode) {
    case MouseMode::Motion: return MouseMotionOn;
    case MouseMode::Clicks: return MouseClicksOn;
    default: return "";
    }
}

}  // namespace

bool HasXtermMeta() {
    const char* smm = TerminfoString("smm");
    return smm && std::strcmp(smm, "\x1b[?1034h") == 0;
}

bool TerminalHasMouse() {
    if (TerminfoString("kmous")) return true;
    const char* term = std::getenv("TERM");
    if (!term) return false;
    for (const char* family : {"xterm", "rxvt", "screen", "tmux", "foot", "alacritty", "kitty"})
        if (std::strncmp(term, family, std::strlen(family)) == 0) return true;
    return false;
}

std::string ModesOn(MouseMode mouse, bool altPrefix, bool save) {
    std::string alt = altPrefix ? std::string(save ? AltPrefixSave : "") + AltPrefixOn : "";
    return MouseOn(mouse) + alt;
}
std::string ModesOff(MouseMode mouse, bool altPrefix) {
    return std::string(mouse == MouseMode::Off ? "" : MouseOff) + (altPrefix ? AltPrefixOff : "");
}

std::string RestoreSequence(bool altPrefix, bool synchronized) {
    std::string sequence =
        std::string(synchronized ? SynchronizedUpdateEnd : "") + ModesOff(MouseMode::Motion, altPrefix);
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
        if (const char* value = TerminfoString(name)) sequence += value;
    return sequence;
}

std::string ResumeSequence(MouseMode mouse, bool altPrefix, bool save) {
    std::string sequence;
    for (const char* name : {"smcup", "smkx"})
        if (const char* value = TerminfoString(name)) sequence += value;
    return sequence + ModesOn(mouse, altPrefix, save);
}

std::string KeptImageStart() {
    const char* cup = TerminfoString("cup");
    return TerminfoString("rmcup") || !cup ? "" : tiparm(cup, 0, 0);
}

void SwitchModesOn(MouseMode mouse, bool altPrefix, bool synchronized, const termios& modes) {
    std::string on = ModesOn(mouse, altPrefix, true);
    WriteWhole(STDOUT_FILENO, on.data(), on.size(), ::write);
    // Only now that the terminal's setting is saved may the end restore it.
    PrepareTerminalRestore(STDOUT_FILENO, RestoreSequence(altPrefix, synchronized), modes);
    // A stop may come in the middle of a frame too.
    std::string suspendOff = std::string(synchronized ? SynchronizedUpdateEnd : "") + ModesOff(mouse, altPrefix);
    WrapSuspend(STDOUT_FILENO, suspendOff, ResumeSequence(mouse, altPrefix, true));
    termios programModes;
    if (tcgetattr(STDOUT_FILENO, &programModes) == 0)
        PrepareTerminalResume(STDOUT_FILENO, ResumeSequence(mouse, altPrefix, false), programModes);
}
