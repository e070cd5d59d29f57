// The main menu bar: four items that open as soon as the bar reaches them.
#include "frame/main_menu.h"

#include <algorithm>
#include <string>

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "elements/element_list.h"
#include "frame/exit_dialog.h"
#include "frame/program_entry.h"
#include "input/event_reader.h"
#include "samples/key_line_screen.h"
#include "samples/settings_screen.h"
#include "scheme/colour_scheme.h"
#include "screen/frames.h"
#include "screen/writers.h"

namespace {

// The columns at which the bars of the four items start, 20 apart.
constexpr int ElementsColumn = 2;
constexpr int SettingsColumn = 22;
constexpr int KeyLineColumn = 42;
constexpr int ExitColumn = 62;
constexpr int ColumnStep = 20;
constexpr int BarRow = 3;

constexpr TextNumber TitleText = 1;
constexpr TextNumber FirstItemText = 2;
constexpr TextNumber BottomLineText = 9;
constexpr TextNumber SaveFailedText = 207;
constexpr TextNumber RecoveryCopyText = 208;
constexpr TextNumber ChangedOnDiskText = 209;
constexpr TextNumber FileGoneText = 210;

// The bottom line after a save that did not succeed.
TextNumber NotSavedText(int saved) {
    if (saved == SchemeChangedOnDisk) return ChangedOnDiskText;
    return saved == SchemeFileGone ? FileGoneText : SaveFailedText;
}

// A bar is one cell wider than its label's room.
int BarWidth(int column) { return 1 + (column == ExitColumn ? LastMenuBarRoom : MenuBarRoom); }

void PaintBar(int column, uint8_t attribute) { PaintBox(column, BarRow, 1, BarWidth(column), attribute); }

// What the bar does with the result of the screen of the item at column: true when the
// program is to end.
bool Open(int column) {
    PaintBar(column, HighlightColour);
    switch (column) {
    case ElementsColumn: {
        int r = RunElementList();
        if (r <= 0) return true;
        if (r == KeyRight) PendingKey = KeyRight;
        break;
    }
    case SettingsColumn: PendingKey = KeyCode(RunSettingsScreen(KeepScreen)); break;
    case KeyLineColumn: PendingKey = KeyCode(RunKeyLineScreen()); break;
    default: {
        int r = RunExitDialog();
        if (r == ExitWithoutSaving) {
            ResetMouse();
            return true;
        }
        if (r == ExitSave) {
            int saved = SaveScheme();
            if (saved == SchemeSaved) {
                ResetMouse();
                return true;
            }
            // Say what became of the file and let the user try again (which
            // overwrites a file changed meanwhile) or leave without saving.
            ShowBottomLine(GetText(NotSavedText(saved)));
            break;
        }
        PendingKey = KeyCode(r);
        break;
    }
    }
    SetMenuColours();
    return false;
}

// A scheme file cut short with the whole copy of an unfinished save beside
// it: the user hears of it before anything is saved over it. The copy's
// name follows when it is plain ASCII and fits the line.
void ShowRecoveryNotice() {
    std::string copy;
    if (!FindSchemeRecoveryCopy(&copy)) return;
    std::string line = GetText(RecoveryCopyText);
    bool plain = std::all_of(copy.begin(), copy.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (plain && line.size() + 1 + copy.size() <= size_t(BottomLineRoom)) line += " " + copy;
    ShowBottomLine(line.c_str());
}

// Row 3 in NormalColour and the four labels, each on its bar.
void DrawMenuItems() {
    PaintBox(2, BarRow, 1, 78, NormalColour);
    for (int i = 0; i < 4; ++i) {
        int column = ElementsColumn + i * ColumnStep;
        WriteFitted(column + 1, BarRow, GetText(TextNumber(FirstItemText + i)), BarWidth(column) - 1);
    }
}

}  // namespace

void DrawMainScreen() {
    uint8_t frameColour = ElementColour(0, 0);
    SetUiColours(frameColour, 0x1F, 0x71);
    ClearRows(1, 24);
    UseNormalColour();
    DrawFrame(1, 2, 2, 79, DoubleFrame);
    FillBackdrop();
    DrawHorizontalLine(24, 2, 79, DoubleLine);
    SetMenuColours();
    WriteFitted(22, 1, GetText(TitleText), TitleRoom);
    PaintBox(1, 1, 1, ScreenColumns, TitleLineColour);
    DrawMenuItems();
    ShowBottomLine(GetText(BottomLineText));
}

int RunMainMenu() {
    int current = ElementsColumn, previous = SettingsColumn;
    ResetMouse();
    DrawMainScreen();
    ShowRecoveryNotice();
    PendingKey = KeyEnter;
    for (;;) {
        KeyCode key = ReadEvent(1, 1, KeyEnter, KeyEsc, KeySpace);
        if (key == KeyEnter && Open(current)) return 0;
        if (key == KeyRight && current < ExitColumn) {
            current += ColumnStep;
            PendingKey = KeyEnter;
        }
        if (key == KeyLeft && current > ElementsColumn) {
            current -= ColumnStep;
            PendingKey = KeyEnter;
        }
        if (previous != current) {
            PaintBar(previous, NormalColour);
            PaintBar(current, HighlightColour);
            ShowBottomLine(GetText(BottomLineText));
            previous = current;
        }
        GotoCell(1, ScreenRows);
    }
}
