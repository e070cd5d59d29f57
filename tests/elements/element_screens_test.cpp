// What every element screen shares: the save under it, the bar, the lines,
// the ways out, the colour choice and the write-back.
#include <functional>
#include <string>
#include <vector>

#include "elements/module_screen.h"
#include "elements/three_colour_screen.h"
#include "samples/desktop_frame_screen.h"
#include "samples/ladder_screen.h"
#include "samples/online_screen.h"
#include "samples/sequence_chart_screen.h"
#include "samples/statement_list_screen.h"
#include "support/element_screen_fixture.h"

namespace {

// One row per screen, so that the shared tests run unchanged on each of them. The bar starts on
// row 9, and a row is reached with row - 9 presses of Down; blankRow is the line just above the
// back line at lastRow.
struct ScreenKind {
    const char* name;
    std::function<int()> run;
    int element;
    int lastRow, blankRow;
    int firstByte;  // the byte of row 9
    const char* slot;
    // Zero except for the desktop frame screen, which returns its first colour.
    int result;  // after leaving
};

// The table is built once, on the first call, and the reference stays valid for the whole run.
// EachColourLineEditsItsByte picks entries by index, so a new screen belongs at the end or the
// indices there must change too.
const std::vector<ScreenKind>& Kinds() {
    static const std::vector<ScreenKind> kinds = {
        {"three colours", [] { return RunThreeColourScreen(3); }, 3, 13, 12, 0, "col.@", 0},
        {"module", RunModuleScreen, 10, 18, 17, 9, "mod.@", 0},
        {"statement list", RunStatementListScreen, 9, 20, 19, 0, "mac.@", 0},
        {"ladder", RunLadderScreen, 8, 20, 19, 0, "fk.@", 0},
        {"sequence chart", RunSequenceChartScreen, 7, 16, 15, 0, "as.@", 0},
        {"online", RunOnlineScreen, 5, 18, 17, 0, "onl.@", 0},
        {"desktop frame", RunDesktopFrameScreen, 0, 14, 13, 0, "hm.@", Stored(0)},
    };
    return kinds;
}

class EveryScreen : public ElementScreenTest {
protected:
    template <typename Check>
    void ForEach(Check check) {
        // Each kind starts from a fresh state, and the trace names it in a failure. An ASSERT
        // inside the check returns from that check only, so the remaining kinds still run.
        for (const ScreenKind& kind : Kinds()) {
            SCOPED_TRACE(kind.name);
            Reset();
            check(kind);
        }
    }

    // The screen underneath as it was; the desktop frame screen leaves the
    // frame in its first colour.
    void ExpectLeft(const ScreenKind& kind, uint8_t frame) {
        // Element 0 is the desktop frame screen, the one kind that leaves new colours behind; for
        // the others the frame argument is not used.
        if (kind.element != 0) {
            EXPECT_TRUE(ScreenAsBefore());
            return;
        }
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                // The frame is rows 2, 4 and 24 plus columns 1 and 80 between them. Cell (1,3) is
                // on it, while (1,1) is not, because row 1 lies outside 2 to 24. Characters must
                // match everywhere; only the attributes on the frame may differ.
                bool onFrame =
                    row >= 2 && row <= 24 && (row == 2 || row == 4 || row == 24 || column == 1 || column == 80);
                EXPECT_EQ(CharAt(column, row), CharAt(before, column, row));
                EXPECT_EQ(AttrAt(column, row), onFrame ? frame : PatternColour) << column << "," << row;
            }
    }

    // The online screen gives the backdrop back over its caption window.
    void EraseCaption(const ScreenKind& kind, std::vector<uint8_t>& video) {
        // Only element 5 is touched; the buffer is changed in place, character byte first and
        // attribute second, so that it can be compared with a screen whose caption is gone.
        if (kind.element != 5) return;
        for (int row = 6; row <= 9; ++row)
            for (int column = 35; column <= 77; ++column) {
                video[CellOffset(column, row)] = 0xB2;
                video[CellOffset(column, row) + 1] = 0x07;
            }
    }
};

TEST_F(EveryScreen, RefusedSaveDrawsAndChangesNothing) {
    ForEach([&](const ScreenKind& kind) {
        // With no memory block and no file to be had, neither way of saving the screen is left,
        // and the screen must give up with -2 before it draws. SlotFileWhenMemoryRunsOut refuses
        // the allocation alone.
        machine.faults.allocations = 0;
        machine.faults.creations = 0;
        EXPECT_EQ(Run(kind.run, kind.element, Esc), -2);
        EXPECT_TRUE(ScreenAsBefore());
        EXPECT_TRUE(SchemeAsBefore());
        EXPECT_EQ(PendingKey, 0);
    });
}

TEST_F(EveryScreen, BarStopsAtBothEndsWithoutWrapping) {
    ForEach([&](const ScreenKind& kind) {
        int blocks = machine.blocksInUse;
        // An empty script ends with StillWaiting once the screen asks for a key, which shows the
        // opening state. The one extra block in use is the save of the screen underneath.
        EXPECT_EQ(Run(kind.run, kind.element, ""), StillWaiting);
        EXPECT_EQ(BarRow(), 9);  // painted by the first pass, before any key
        EXPECT_EQ(machine.blocksInUse, blocks + 1);
        ExpectBox(5, kind.lastRow, 1, 24, Menu);
        EXPECT_EQ(CharAt(6, kind.lastRow), '#');  // the back line's label
        Reset();
        EXPECT_EQ(Run(kind.run, kind.element, Up), StillWaiting);
        EXPECT_EQ(BarRow(), 9);
        Reset();
        // Twenty presses exceed the longest way, 20 - 9 = 11 rows. A wrapping bar would not end on
        // the last row: with the five lines of the three-colour screen, 20 presses would bring it
        // back to row 9.
        EXPECT_EQ(Run(kind.run, kind.element, Repeat(Down, 20)), StillWaiting);
        EXPECT_EQ(BarRow(), kind.lastRow);
        ExpectBox(5, 9, 1, 24, Menu);
        Reset();
        EXPECT_EQ(Run(kind.run, kind.element, Repeat(Down, 20) + Repeat(Up, 20)), StillWaiting);
        EXPECT_EQ(BarRow(), 9);
    });
}

TEST_F(EveryScreen, BlankLineDoesNothing) {
    ForEach([&](const ScreenKind& kind) {
        // For the three-colour screen this is 12 - 9 = 3 presses. The picture with the bar resting
        // there is the reference that Enter and Space must not change.
        std::string down = Repeat(Down, kind.blankRow - 9);
        EXPECT_EQ(Run(kind.run, kind.element, down), StillWaiting);
        std::vector<uint8_t> resting = Video();
        EXPECT_EQ(TextAt(6, kind.blankRow, 23), std::string(23, ' '));
        Reset();
        EXPECT_EQ(Run(kind.run, kind.element, down + Enter + Space), StillWaiting);
        EXPECT_EQ(Video(), resting);
    });
}

// Esc, the right button, the back line with Enter, Space or both buttons:
// the screen underneath comes back and the working copy is written back.
TEST_F(EveryScreen, EveryWayOutRestoresAndWritesBack) {
    const struct {
        const char* name;
        std::function<void(ScriptedMachine&, const ScreenKind&)> keys;
    } ways[] = {
        {"Esc", [](ScriptedMachine& m, const ScreenKind&) { m.Keys(Esc); }},
        {"right button", [](ScriptedMachine& m, const ScreenKind&) { m.MouseButtons(2), m.MouseButtons(0); }},
        {"back line, Enter",
         [](ScriptedMachine& m, const ScreenKind& k) { m.Keys(Repeat(Down, k.lastRow - 9) + Enter); }},
        {"back line, Space",
         [](ScriptedMachine& m, const ScreenKind& k) { m.Keys(Repeat(Down, k.lastRow - 9) + Space); }},
        {"back line, both buttons",
         [](ScriptedMachine& m, const ScreenKind& k) {
             m.Keys(Repeat(Down, k.lastRow - 9));
             // The buttons go down one after the other, so the screen sees one button alone before
             // it sees both, and then the release.
             m.MouseButtons(1), m.MouseButtons(3), m.MouseButtons(0);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ForEach([&](const ScreenKind& kind) {
            // The mouse must be present before ResetMouse looks for it; the keys and button events
            // are scripted only after that.
            machine.mousePresent = true;
            ASSERT_EQ(ResetMouse(), 1);
            way.keys(machine, kind);
            // The script is already in the machine, so RunScript is used in place of Run, and the
            // element has to be set by hand.
            CurrentElement = kind.element;
            int blocks = machine.blocksInUse;
            int result = RunScript(kind.run);
            EXPECT_EQ(result, kind.result);
            ExpectLeft(kind, Stored(0));
            EXPECT_EQ(Group(kind.element, kind.firstByte), Stored(kind.firstByte));
            // The block count is back where it was, so the save was released, and ScriptDone shows
            // that no scripted event was left unread.
            EXPECT_EQ(machine.blocksInUse, blocks);
            EXPECT_TRUE(machine.ScriptDone());
        });
    }
}

// A colour chosen stays in the working copy until the screen is left; a
// cancelled colour table keeps the old value.
TEST_F(EveryScreen, ChoiceReachesTheSchemeOnlyOnLeaving) {
    ForEach([&](const ScreenKind& kind) {
        // The first Enter opens the colour table on the stored colour and the second takes the
        // cell the marker has moved to.
        const std::string choose = Enter + Right + Enter;  // one cell right: the stored colour + 1
        uint8_t stored = Stored(kind.firstByte);
        EXPECT_EQ(Run(kind.run, kind.element, choose), StillWaiting);
        EXPECT_EQ(Group(kind.element, kind.firstByte), stored);
        Reset();
        // The desktop frame screen returns the colour just chosen, not the one recorded in its
        // table row; the others still return 0.
        EXPECT_EQ(Run(kind.run, kind.element, choose + Esc), kind.result == 0 ? 0 : stored + 1);
        EXPECT_EQ(Group(kind.element, kind.firstByte), stored + 1);
        ExpectLeft(kind, uint8_t(stored + 1));
        Reset();
        // This Esc closes only the colour table, so the screen is still waiting; the run with a
        // second Esc below then leaves it.
        EXPECT_EQ(Run(kind.run, kind.element, Enter + Right + Esc), StillWaiting);
        std::vector<uint8_t> cancelled = Video();
        Reset();
        EXPECT_EQ(Run(kind.run, kind.element, ""), StillWaiting);
        std::vector<uint8_t> open = Video();
        // The caption is cleared in the freshly opened picture, because closing the colour table
        // has already put backdrop there in the other one.
        EraseCaption(kind, open);
        EXPECT_EQ(cancelled, open);  // as it was before the colour table opened
        Reset();
        EXPECT_EQ(Run(kind.run, kind.element, Enter + Right + Esc + Esc), kind.result);
        EXPECT_EQ(Group(kind.element, kind.firstByte), stored);
    });
}

TEST_F(EveryScreen, SlotFileWhenMemoryRunsOut) {
    ForEach([&](const ScreenKind& kind) {
        machine.faults.allocations = 0;
        EXPECT_EQ(Run(kind.run, kind.element, ""), StillWaiting);
        EXPECT_TRUE(FileExists(kind.slot));
        std::vector<uint8_t> open = Video();
        Reset();
        // The fault is set again because Reset has run since. While the screen is open the slot
        // file must exist, and leaving must both restore from it and remove it.
        machine.faults.allocations = 0;
        EXPECT_EQ(Run(kind.run, kind.element, Esc), kind.result);
        EXPECT_FALSE(FileExists(kind.slot));
        ExpectLeft(kind, Stored(0));
        Reset();
        EXPECT_EQ(Run(kind.run, kind.element, ""), StillWaiting);
        EXPECT_EQ(Video(), open);  // the same screen as with a block
    });
}

}  // namespace

namespace {

// Each colour line edits its own group byte and no other.
TEST_F(EveryScreen, EachColourLineEditsItsByte) {
    // Rows without an entry edit no byte here. On the module screen 7 presses reach row 16, which
    // opens a sub-screen for bytes 6 to 8; on the online screen 3 presses reach row 12 and bytes 6
    // to 9.
    const struct {
        int kind;            // index into Kinds()
        std::string prefix;  // the keys to a sub-screen
        std::vector<std::pair<int, int>> rowBytes;
    } cases[] = {
        {0, "", {{9, 0}, {10, 2}, {11, 1}}},
        {1, "", {{9, 9}, {10, 3}, {11, 2}, {12, 1}, {13, 10}, {14, 5}, {15, 4}}},
        {1, Repeat(Down, 7) + Enter, {{9, 6}, {10, 7}, {11, 8}}},
        {2, "", {{9, 0}, {10, 9}, {11, 5}, {12, 7}, {13, 6}, {14, 2}, {15, 1}, {16, 4}, {17, 3}, {18, 8}}},
        {3, "", {{9, 0}, {10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5}, {15, 6}, {16, 8}, {17, 7}, {18, 9}}},
        {4, "", {{9, 0}, {10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5}}},
        {5, "", {{9, 0}, {11, 1}, {13, 2}, {14, 3}, {15, 4}, {16, 5}}},
        {5, Repeat(Down, 3) + Enter, {{9, 6}, {11, 7}, {12, 8}, {13, 9}}},
        {6, "", {{9, 0}, {10, 1}, {11, 2}, {12, 3}}},
    };
    for (const auto& c : cases) {
        const ScreenKind& kind = Kinds()[size_t(c.kind)];
        for (auto [row, byte] : c.rowBytes) {
            SCOPED_TRACE(::testing::Message() << kind.name << ", row " << row);
            Reset();
            // Inside a sub-screen the first Esc only goes back to its parent; the second leaves
            // the parent, and that is when the group is written.
            const std::string leave = c.prefix.empty() ? Esc : Esc + Esc;
            // One cell down in the colour table adds 8. For row 16 of the ladder screen the keys
            // are 7 times Down, Enter, Down, Enter, Esc, and byte 8 becomes Stored(8) + 8.
            Run(kind.run, kind.element, c.prefix + Repeat(Down, row - 9) + Enter + Down + Enter + leave);
            // The whole group is compared, so a line wired to the wrong byte fails twice: at the
            // byte it should have changed and at the one it did change.
            for (int k = 0; k < ElementByteCount[kind.element]; ++k)
                EXPECT_EQ(Group(kind.element, k), k == byte ? Stored(k) + 8 : Stored(k)) << "byte " << k;
        }
    }
}

}  // namespace
