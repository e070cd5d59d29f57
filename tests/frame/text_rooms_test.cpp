// Every place that cuts a text to its room, drawn with a catalogue whose
// texts are all 80 characters long: each text fills its room from the text
// table and stops at or before its window's inner edge.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/text_numbers.h"
#include "elements/module_screen.h"
#include "elements/three_colour_screen.h"
#include "frame/exit_dialog.h"
#include "frame/main_menu.h"
#include "samples/key_line_screen.h"
#include "samples/ladder_screen.h"
#include "samples/sequence_chart_screen.h"
#include "samples/settings_screen.h"
#include "samples/statement_list_screen.h"
#include "support/element_screen_fixture.h"

namespace {

// Text n is 80 copies of this letter; neighbouring places differ in it.
char LetterOf(int number) { return char('A' + number % 26); }

// Where one text stands and how far it may reach. When toEdge is set, column + room - 1 equals
// innerEdge: the title starts at column 22 and ends at 80, so its room is 59 cells.
struct Place {
    TextNumber text;
    int column, row;
    int room;       // from the text table
    int innerEdge;  // the last column inside the window, from its frame
    bool toEdge;    // the room reaches the inner edge (else a neighbour cuts it)
    int from = 0;   // the first column left as the text wrote it, when a value covers the first ones
};

// A named screen, the call that draws it and the texts to measure on it. The call may run a whole
// screen, as long as the drawing is still there when it returns.
struct Drawing {
    const char* name;
    std::function<void()> draw;
    std::vector<Place> places;
};

// Gives the screens a catalogue in which each text is longer than its room, then measures on the
// drawn screen where each one was cut.
class TextRoomsTest : public ElementScreenTest {
protected:
    TextRoomsTest() {
        std::vector<TexText> texts;
        // Texts whose numbers differ by a multiple of 26 share a letter, such as 110 and 136. Two
        // of these must not touch on one row, or they would be measured as one.
        for (int n = 1; n <= 210; ++n) texts.push_back({uint16_t(n), std::string(80, LetterOf(n))});
        UseTexts(texts);
    }

    // The cells from column on that hold the letter, one after the other.
    int Extent(int column, int row, char letter) const {
        // Counting stops at the last screen column, so a full row does not run on into the next.
        // If the first cell holds another letter the result is 0, and the caller's check fails.
        int cells = 0;
        while (column + cells <= ScreenColumns && CharAt(column + cells, row) == uint8_t(letter)) ++cells;
        return cells;
    }

    // StillWaiting means that the screen used up its keys and wants another, so its drawing is
    // complete and still showing. A different result means that it was left before it could be
    // measured.
    void Open(const std::function<int()>& screen, int element, const std::string& keys = "") {
        EXPECT_EQ(Run(screen, element, keys), StillWaiting);
    }
};

TEST_F(TextRoomsTest, EveryTextFillsItsRoomInsideItsWindow) {
    // In the settings rows a value hides the first four cells of the label. Text 200 starts at
    // column 24 with a room of 25, so it is measured from column 28: 21 visible cells still end at
    // 28 + 21 - 1 = 48. Text 204 starts two columns further right and has two cells less, which
    // gives the same end.
    const std::vector<Drawing> drawings = {
        {"main screen",
         [] { DrawMainScreen(); },
         {{1, 22, 1, TitleRoom, 80, true},
          {2, 3, 3, MenuBarRoom, 20, false},
          {3, 23, 3, MenuBarRoom, 40, false},
          {4, 43, 3, MenuBarRoom, 60, false},
          {5, 63, 3, LastMenuBarRoom, 79, true},
          {9, 1, 25, BottomLineRoom, 80, true}}},
        {"exit dialog",
         [this] { Open(RunExitDialog, -1); },
         {{190, 52, 7, ExitDialogRoom, 74, true}, {191, 52, 8, ExitDialogRoom, 74, true}}},
        {"key line",
         [this] {
             // Each character takes the letter of one of the texts 192 to 197, so a cell showing
             // it in that text's row does not break the run of letters. This is done inside the
             // drawing call because Reset runs just before it.
             for (int i = 0; i < 6; ++i) Scheme.KeyLineTable.characters[i] = uint8_t(LetterOf(192 + i));
             Open(RunKeyLineScreen, -1);
         },
         {{192, 44, 7, KeyLineLabelRoom, 72, true}, {197, 44, 12, KeyLineLabelRoom, 72, true}}},
        {"settings",
         [this] { Open([] { return RunSettingsScreen(false); }, -1); },
         {{200, 24, 7, SettingsLabelRoom, 48, true, 28},
          {201, 24, 8, SettingsLabelRoom, 48, true, 28},
          {204, 26, 10, SettingsLabelRoom - 2, 48, true}}},
        {"module screen",
         [this] { Open(RunModuleScreen, 10); },
         {{51, 6, 9, MenuLabelRoom, 28, true},
          {100, 51, 6, ModuleHeaderRoom, 77, true},
          {101, 35, 8, ModuleRowRoom, 77, true},
          {102, 35, 10, ModuleLabelRoom, 49, false},
          {103, 53, 10, ModuleTypeRoom, 77, true},
          {104, 35, 14, ModuleLabelRoom, 49, false},
          {105, 35, 16, ModuleLabelRoom, 49, false},
          {106, 35, 20, ModuleRowRoom, 77, true},
          {107, 35, 21, ModuleRowRoom, 77, true}}},
        {"detail window",
         [this] { Open(RunModuleScreen, 10, Repeat(Down, 7)); },
         {{102, 36, 11, DetailHeaderRoom, 76, true},
          {108, 36, 13, DetailLeftRoom, 41, false},
          {109, 36, 14, DetailLeftRoom, 41, false},
          {110, 44, 13, DetailRightRoom, 76, true},
          {104, 44, 16, DetailRightRoom, 76, true},
          {112, 44, 17, DetailRightRoom, 76, true}}},
        {"statement list",
         [this] { Open(RunStatementListScreen, 9); },
         {{134, 34, 6, SampleHeaderRoom, 77, true},
          {160, 36, 8, NetworkHeadingRoom, 40, false},
          {161, 42, 8, NetworkHeadingRoom, 46, false},
          {162, 48, 8, StatementHeadingRoom, 66, false},
          {163, 68, 8, CommentColumnRoom, 77, true},
          {36, 49, 11, SemicolonTextRoom, 64, false},
          {164, 48, 12, OperationRoom, 54, false},
          {165, 56, 12, OperandRoom, 66, false},
          {166, 68, 12, CommentColumnRoom, 77, true},
          {169, 68, 13, CommentColumnRoom, 77, true},
          {35, 49, 20, SemicolonTextRoom, 64, false}}},
        {"ladder",
         [this] { Open(RunLadderScreen, 8); },
         {{110, 41, 10, OperandLabelRoom, 47, false},
          {104, 41, 13, OperandLabelRoom, 47, false},
          {110, 35, 16, WireRowLabelRoom, 42, false},
          {104, 70, 16, WireRowLabelRoom, 77, true},
          {136, 45, 8, NetworkTitleRoom, 68, false},
          {135, 45, 20, CommentBoxRoom, 75, true}}},
        {"sequence chart",
         [this] { Open(RunSequenceChartScreen, 7); },
         {{151, 34, 6, SampleHeaderRoom, 77, true},
          {153, 49, 16, JumpMarkRoom, 53, false},
          {150, 61, 15, JumpLabelRoom, 77, true},
          {135, 45, 20, CommentBoxRoom, 75, true}}},
        {"three-colour screen",
         [this] { Open([] { return RunThreeColourScreen(3); }, 3); },
         {{14, 36, 10, SampleLineRoom, 75, true}}},
    };
    for (const Drawing& drawing : drawings) {
        // Each drawing starts afresh, so that letters of the screen before cannot lengthen a text
        // or stand in for one that is missing.
        Reset();
        drawing.draw();
        for (const Place& place : drawing.places) {
            // Columns count from 1, so a from of 0 can mean that no value covers the text.
            int from = place.from ? place.from : place.column;
            int last = from + Extent(from, place.row, LetterOf(place.text)) - 1;
            SCOPED_TRACE(std::string(drawing.name) + ": text " + std::to_string(place.text));
            // The end is reckoned from the column where the text starts, even when the measuring
            // began further right, because the room includes the covered cells.
            EXPECT_EQ(last, place.column + place.room - 1) << "does not fill its room";
            EXPECT_LE(last, place.innerEdge) << "crosses the inner edge";
            if (place.toEdge) {
                // A text that ends at a neighbour is only kept from crossing the edge; one with
                // nothing to its right must use the last inner column too.
                EXPECT_EQ(last, place.innerEdge) << "stops short of the inner edge";
            }
        }
    }
}

}  // namespace
