/*
 * Turns the current terminal's description into key sequences and flags for the decoder, and
 * separately reads a colour count. The cursor block is listed first, then the function keys, whose
 * scan codes depend on the layout that kf13 suggests. The decoder options need a terminal already
 * current, while the colour count loads one of its own and puts the earlier one back.
 */
#include "platform/terminal/terminfo_keys.h"

#include <langinfo.h>
#include <cstdio>
#include <cstring>

#include "platform/key_scan_codes.h"
#include "platform/terminal/curses_include.h"

#include <term.h>

namespace {

struct NamedCapability {
    const char* name;
    int key;
};

constexpr NamedCapability CursorBlock[] = {
    {"kcuu1", ExtendedKey(72)}, {"kcud1", ExtendedKey(80)}, {"kcub1", ExtendedKey(75)}, {"kcuf1", ExtendedKey(77)},
    {"khome", ExtendedKey(71)}, {"kend", ExtendedKey(79)},  {"kpp", ExtendedKey(73)},   {"knp", ExtendedKey(81)},
    {"kich1", ExtendedKey(82)}, {"kdch1", ExtendedKey(83)}, {"kcbt", ExtendedKey(15)},  {"kent", 13},
};

void Add(DecoderOptions& options, const char* capability, int key) {
    const char* value = TerminfoString(capability);
    // Single bytes are the decoder's own business; only sequences are listed.
    if (value && value[0] == '\x1b' && value[1]) options.sequences.push_back({value, key});
}

// Descriptions whose kf13 has no modifier parameter count Shift-F1 as F11.
FunctionKeyLayout Layout() {
    // "\E[25~" has no semicolon and gives Ten; "\E[1;2P" gives Twelve, as does a missing kf13.
    const char* f13 = TerminfoString("kf13");
    return f13 && !std::strchr(f13, ';') ? FunctionKeyLayout::Ten : FunctionKeyLayout::Twelve;
}

}  // namespace

DecoderOptions TerminfoDecoderOptions(int erase) {
    DecoderOptions options;
    for (const NamedCapability& c : CursorBlock) Add(options, c.name, c.key);
    FunctionKeyLayout layout = Layout();
    for (int number = 1; number <= 60; ++number) {
        int scan = FunctionKeyScanCode(number, layout);
        if (scan == 0) continue;
        char name[8];
        std::snprintf(name, sizeof name, "kf%d", number);
        Add(options, name, ExtendedKey(scan));
    }
    const char* backspace = TerminfoString("kbs");
    bool describedAsBs = backspace && std::strcmp(backspace, "\b") == 0;
    // With kbs as BS, an erase of 0x7F still gives true, but -1 gives false.
    options.backspaceIsDelete = !describedAsBs || erase == 0x7F;
    const char* codeset = nl_langinfo(CODESET);
    options.utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
    options.metaBytes = tigetflag(const_cast<char*>("km")) > 0;
    return options;
}

int DescribedColours(int fd) {
    // setupterm replaces cur_term, so the caller's terminal is kept here and set again after the
    // loaded one is freed.
    TERMINAL* current = cur_term;
    int error = 0, colours = -1;
    if (setupterm(nullptr, fd, &error) == OK) {
        colours = tigetnum(const_cast<char*>("colors"));
        if (colours < 0) colours = 0;
        del_curterm(cur_term);
    }
    set_curterm(current);
    return colours;
}
