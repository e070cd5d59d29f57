// Scan codes, the key sequences of terminal descriptions, and the mouse
// driver's units.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/key_scan_codes.h"
#include "platform/mouse_driver.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminfo_keys.h"

#include <curses.h>
#include <term.h>  // last: its capability macros have short names

namespace {

// The three arrays run in parallel: numbers[i] is checked against scans[i] in the default layout
// and against tenScans[i] in the Ten layout. Number 13 shows the difference, being 84 in the first
// and 86 in the second. Where 0 is expected, the layout has no scan code for that number, as with
// 37 in both.
TEST(ScanCodes, NumberedFunctionKeys) {
    const int numbers[] = {1, 10, 11, 12, 13, 22, 25, 34, 37, 49, 58, 60, 61};
    const int scans[] = {59, 68, 133, 134, 84, 93, 94, 103, 0, 104, 113, 140, 0};
    const int tenScans[] = {59, 68, 84, 85, 86, 136, 96, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(FunctionKeyScanCode(numbers[i]), scans[i]) << "kf" << numbers[i];
        EXPECT_EQ(FunctionKeyScanCode(numbers[i], FunctionKeyLayout::Ten), tenScans[i]) << "kf" << numbers[i];
    }
}

// The DOS bytes of a capability's sequence, or "absent".
std::string BytesOf(const DecoderOptions& options, const char* capability) {
    // tigetstr searches the description that is current, so a Description must be alive when this
    // is called.
    char* sequence = tigetstr(const_cast<char*>(capability));
    // A null pointer means the description lacks the capability, and the pointer value -1 means
    // the name is not a string capability. Neither may be read as a string.
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return "absent";
    InputDecoder decoder(options);
    DecodedInput out;
    decoder.Feed(sequence, std::string(sequence).size(), out);
    // Feed and Timeout add to the same out, so the result also holds keys that come out when no
    // more input follows.
    decoder.Timeout(out);
    return out.keys;
}

// A terminal description made current for the test's duration.
struct Description {
    // Opened by the member initializer, so the stream exists before the constructor body passes
    // its descriptor to setupterm.
    FILE* null = std::fopen("/dev/null", "w");
    explicit Description(const char* term) {
        int error = 0;
        // With an error pointer given, setupterm returns a status; with a null one it would print
        // a message and exit the whole test program.
        EXPECT_EQ(setupterm(const_cast<char*>(term), fileno(null), &error), OK) << term;
    }
    // Frees the description that setupterm made current. Tests that loop over terminals therefore
    // create one Description for each pass and let it go before the next.
    ~Description() {
        del_curterm(cur_term);
        std::fclose(null);
    }
};

// Each key sequence of a terminal description gives the PC's bytes.
class TerminfoKeys : public testing::TestWithParam<const char*> {};

TEST_P(TerminfoKeys, DescriptionSequencesGiveDosBytes) {
    Description description(GetParam());
    DecoderOptions options = TerminfoDecoderOptions(0x7F);
    struct Want {
        const char* capability;
        std::string bytes;
    };
    // The byte lists build strings from single characters, so {0, 72} is two bytes long. A literal
    // starting with a zero byte would be cut to an empty string.
    const Want wants[] = {
        {"kcuu1", {0, 72}}, {"kcud1", {0, 80}}, {"kcub1", {0, 75}}, {"kcuf1", {0, 77}}, {"khome", {0, 71}},
        {"kend", {0, 79}},  {"kpp", {0, 73}},   {"knp", {0, 81}},   {"kich1", {0, 82}}, {"kdch1", {0, 83}},
        {"kcbt", {0, 15}},  {"kbs", {8}},       {"kf1", {0, 59}},   {"kf10", {0, 68}},
    };
    int checked = 0;
    for (const Want& want : wants) {
        std::string bytes = BytesOf(options, want.capability);
        // Descriptions differ in the keys they define, so an absent capability is skipped and does
        // not count as checked.
        if (bytes == "absent") continue;
        EXPECT_EQ(bytes, want.bytes) << GetParam() << " " << want.capability;
        ++checked;
    }
    // Without this floor, a description with none of the 14 capabilities would pass unchecked.
    EXPECT_GE(checked, 6);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeys,
                         testing::Values("xterm-256color", "tmux-256color", "screen", "linux", "vt100", "rxvt"));

// Shifted function keys as each description numbers them: xterm in groups
// of 12, the console and rxvt with Shift-Fn as F(n+10).
TEST(TerminfoKeys, ModifiedFunctionKeysByTheDescriptionsNumbering) {
    struct Case {
        const char* term;
        const char* capability;
        int scan;
    };
    // One capability can stand for different keys: kf11 is 133 for xterm but 84 for linux. The
    // first of the second shifted group, 94, is kf25 for xterm (two groups of 12 before it) and
    // kf23 for rxvt.
    const Case cases[] = {
        {"xterm-256color", "kf13", 84},
        {"xterm-256color", "kf22", 93},
        {"xterm-256color", "kf25", 94},
        {"xterm-256color", "kf34", 103},
        {"xterm-256color", "kf49", 104},
        {"xterm-256color", "kf58", 113},
        {"xterm-256color", "kf11", 133},
        {"screen", "kf11", 133},
        {"linux", "kf11", 84},
        {"linux", "kf13", 86},
        {"linux", "kf20", 93},
        {"rxvt", "kf11", 84},
        {"rxvt", "kf20", 93},
        {"rxvt", "kf21", 135},
        {"rxvt", "kf23", 94},
        {"rxvt", "kf32", 103},
    };
    for (const Case& c : cases) {
        Description description(c.term);
        // Codes above 127 may not fit a signed char, but the cast keeps the same byte, which is
        // what the strings compare. An absent capability fails here, since "absent" equals no
        // expected pair.
        EXPECT_EQ(BytesOf(TerminfoDecoderOptions(0x7F), c.capability), std::string({0, char(c.scan)}))
            << c.term << " " << c.capability;
    }
}

// Backspace is 8 whichever of DEL and BS it sends; DEL is Ctrl-Backspace
// (127) only when the description and the terminal's erase character both
// say that Backspace sends BS.
TEST(TerminfoKeys, BackspaceFromTheDescriptionAndTheEraseCharacter) {
    struct Case {
        const char* term;
        int erase;
        const char* del;
    };
    // The del column is the expected result for byte 0x7F. For vt100 an erase value of -1 gives
    // the same 127 as 0x08 does, while 0x7F turns it into 8.
    const Case cases[] = {
        {"xterm-256color", 0x7F, "\x08"},
        {"xterm-256color", 0x08, "\x08"},
        {"vt100", 0x7F, "\x08"},
        {"vt100", 0x08, "\x7f"},
        {"vt100", -1, "\x7f"},
    };
    for (const Case& c : cases) {
        Description description(c.term);
        InputDecoder decoder(TerminfoDecoderOptions(c.erase));
        DecodedInput out;
        decoder.Feed(uint8_t(0x7F), out);
        decoder.Feed(uint8_t(0x08), out);
        // One decoder takes both bytes in turn, so the expected string is the result for DEL
        // followed by the 8 that BS gives in each case.
        EXPECT_EQ(out.keys, std::string(c.del) + "\x08") << c.term << " erase " << c.erase;
    }
}

TEST(MouseDriver, EightUnitsPerCellFromTheLastPosition) {
    MouseDriver mouse;
    mouse.Report({10, 5, 0});
    // Reset places the pointer at the last reported cell: column 10 gives 80 and row 5 gives 40.
    mouse.Reset();
    EXPECT_EQ(mouse.X(), 80);
    EXPECT_EQ(mouse.Y(), 40);
    mouse.SetPosition(100, 100);
    EXPECT_EQ(mouse.X(), 100);
    mouse.Report({11, 5, 1});
    EXPECT_EQ(mouse.X(), 108);
    EXPECT_EQ(mouse.Y(), 100);
    EXPECT_EQ(mouse.Buttons(), 1);
    // Movement is relative to the previous cell: five columns left takes 108 to 68, and two rows
    // up takes 100 to 84.
    mouse.Report({6, 3, 0});
    EXPECT_EQ(mouse.X(), 68);
    EXPECT_EQ(mouse.Y(), 84);
    mouse.SetPosition(100, 100);  // re-centred on the current cell
    mouse.Report({5, 3, 0});
    EXPECT_EQ(mouse.X(), 92);
    EXPECT_EQ(mouse.Y(), 100);
}

TEST(MouseDriver, FirstReportOnlyLocatesThePointer) {
    MouseDriver mouse;
    // The position is set before any report, so the first one has no earlier cell to measure from
    // and leaves 100, 100 alone. The second is one column right and one row up of it, giving 108
    // and 92.
    mouse.SetPosition(100, 100);
    mouse.Report({40, 12, 0});
    EXPECT_EQ(mouse.X(), 100);
    EXPECT_EQ(mouse.Y(), 100);
    mouse.Report({41, 11, 0});
    EXPECT_EQ(mouse.X(), 108);
    EXPECT_EQ(mouse.Y(), 92);
}

}  // namespace
