// The exit dialog: save and leave, or leave without saving.
#include "frame/exit_dialog.h"

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "input/event_reader.h"
#include "samples/sample_framework.h"
#include "screen/frames.h"
#include "screen/screen_save.h"
#include "screen/writers.h"

namespace {

// The rows double as the values of the selection.
constexpr int SaveRow = 7;
constexpr int LeaveRow = 8;
constexpr int BarColumn = 51;
constexpr int BarWidth = 24;

void DrawWindow() {
    SetAttribute(MenuColour);
    OpenWindow(50, 6, 3, 25, SingleFrame);
    // Labels end before the frame in column 75.
    WriteFitted(52, SaveRow, GetText(190), ExitDialogRoom);
    WriteFitted(52, LeaveRow, GetText(191), ExitDialogRoom);
}

}  // namespace

int RunExitDialog() {
    ScreenSaveSlot slot;
    if (!SaveScreen(ExitDialogSlot, &slot)) return ScreenNotSaved;
    // ReadEvent hands this key back at once and no test below matches it. As previous starts on
    // the other row, the first pass then draws the bar without waiting for the user.
    PendingKey = KeyLoopStart;
    int selected = SaveRow, previous = LeaveRow;
    DrawWindow();
    for (;;) {
        // Sideways motion must pass 23 units from the centre to count, up and down only 4, so a
        // slight drift while choosing does not leave the dialog. KeyEsc and KeySpace, the right
        // and both-button codes, match no test and the loop goes on.
        KeyCode key = ReadEvent(20, 1, KeyEnter, KeyEsc, KeySpace);
        if (key == KeyUp && selected == LeaveRow) selected = SaveRow;
        if (key == KeyDown && selected == SaveRow) selected = LeaveRow;
        if (key == KeyEnter || key == KeyLeft) {
            // Restored before either return, so the caller draws on the screen as it was before
            // the dialog.
            RestoreScreen(&slot);
            if (key == KeyLeft) return KeyLeft;
            return selected == SaveRow ? ExitSave : ExitWithoutSaving;
        }
        if (previous != selected) {
            MoveBar(BarColumn, BarWidth, previous, selected);
            previous = selected;
        }
        GotoCell(1, ScreenRows);
    }
}
