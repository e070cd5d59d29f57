// Scan codes, the key sequences of terminal descriptions, and the mouse
// driver's units.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/key_scan_codes.h"
#include "platform/terminal/mouse_driver.h"
#include "platform/terminal/terminfo_keys.h"

#include <curses.h>
#include <term.h>  // last: its capability macros have short names

namespace {

TEST(ScanCodes, NumberedFunctionKeys) {
    const int numbers[] = {1, 10, 11, 12, 13, 22, 25, 34, 37, 49, 58, 60, 61};
    const int scans[] = {59, 68, 133, 134, 84, 93, 94, 103, 0, 104, 113, 140, 0};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(FunctionKeyScanCode(numbers[i]), scans[i]) << "kf" << numbers[i];
}

// Each key sequence of a terminal description gives the PC's bytes.
class TerminfoKeys : public testing::TestWithParam<const char*> {};

TEST_P(TerminfoKeys, DescriptionSequencesGiveDosBytes) {
    int error = 0;
    FILE* null = std::fopen("/dev/null", "w");
    ASSERT_EQ(setupterm(const_cast<char*>(GetParam()), fileno(null), &error), OK);
    DecoderOptions options = TerminfoDecoderOptions();
    struct Want { const char* capability; std::string bytes; };
    const Want wants[] = {
        {"kcuu1", {0, 72}}, {"kcud1", {0, 80}}, {"kcub1", {0, 75}}, {"kcuf1", {0, 77}},
        {"khome", {0, 71}}, {"kend", {0, 79}},  {"kpp", {0, 73}},   {"knp", {0, 81}},
        {"kich1", {0, 82}}, {"kdch1", {0, 83}}, {"kcbt", {0, 15}},  {"kbs", {8}},
        {"kf1", {0, 59}},   {"kf10", {0, 68}},  {"kf13", {0, 84}},  {"kf22", {0, 93}},
        {"kf25", {0, 94}},  {"kf34", {0, 103}}, {"kf49", {0, 104}}, {"kf58", {0, 113}},
    };
    int checked = 0;
    for (const Want& want : wants) {
        char* sequence = tigetstr(const_cast<char*>(want.capability));
        if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
        InputDecoder decoder(options);
        DecodedInput out;
        decoder.Feed(sequence, std::string(sequence).size(), out);
        decoder.Timeout(out);
        EXPECT_EQ(out.keys, want.bytes) << GetParam() << " " << want.capability;
        ++checked;
    }
    EXPECT_GE(checked, 6);
    del_curterm(cur_term);
    std::fclose(null);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeys,
                         testing::Values("xterm-256color", "tmux-256color", "screen", "linux", "vt100", "rxvt"));

TEST(MouseDriver, EightUnitsPerCellFromTheLastPosition) {
    MouseDriver mouse;
    mouse.Report({10, 5, 0});
    mouse.Reset();
    EXPECT_EQ(mouse.X(), 80);
    EXPECT_EQ(mouse.Y(), 40);
    mouse.SetPosition(100, 100);
    EXPECT_EQ(mouse.X(), 100);
    mouse.Report({11, 5, 1});
    EXPECT_EQ(mouse.X(), 108);
    EXPECT_EQ(mouse.Y(), 100);
    EXPECT_EQ(mouse.Buttons(), 1);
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
    mouse.SetPosition(100, 100);
    mouse.Report({40, 12, 0});
    EXPECT_EQ(mouse.X(), 100);
    EXPECT_EQ(mouse.Y(), 100);
    mouse.Report({41, 11, 0});
    EXPECT_EQ(mouse.X(), 108);
    EXPECT_EQ(mouse.Y(), 92);
}

}  // namespace
