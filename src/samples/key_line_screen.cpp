// Six characters of the key line, typed over in a small window; the four
// fixed bytes after them are set whenever the window opens.
#include "samples/key_line_screen.h"

#include <algorithm>
#include <iterator>

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "input/event_reader.h"
#include "samples/sample_framework.h"
#include "scheme/colour_scheme.h"
#include "screen/frames.h"
#include "screen/writers.h"

namespace {

// Row r holds characters[r - FirstRow], so rows 7 to 12 are indexes 0 to 5; drawing and typing
// both rely on this.
constexpr int FirstRow = 7;
constexpr int LastRow = 12;
constexpr int LabelColumn = 44;
constexpr int CharacterColumn = 45;
constexpr int BarColumn = 47;
// Columns 47 to 72: the bar stops short of the frame in column 73 and leaves the character in
// column 45 unpainted.
constexpr int BarWidth = 26;
// Labels are consecutive texts, 192 for row 7 up to 197 for row 12.
constexpr TextNumber FirstLabel = 192;

void DrawWindow() {
    SetAttribute(MenuColour);
    OpenWindow(43, 6, 7, 30, SingleFrame);
    for (int i = 0; i <= LastRow - FirstRow; ++i) {
        WriteFitted(LabelColumn, FirstRow + i, GetText(TextNumber(FirstLabel + i)), KeyLineLabelRoom);
        GotoCell(CharacterColumn, FirstRow + i);
        PutChar(Scheme.KeyLineTable.characters[i]);
    }
}

// The characters a key line may hold: no space, no 255.
bool Storable(KeyCode key) { return key >= 33 && key <= 254; }

}  // namespace

int RunKeyLineScreen() {
    ScreenSaveSlot slot;
    if (!OpenSampleScreen(KeyLineSlot, &slot)) return ScreenNotSaved;
    // The two rows must differ at the start, or the first pass would not paint the bar.
    int cursor = FirstRow, previous = FirstRow + 1;
    DrawWindow();
    // The fixed bytes go into the scheme as soon as the window is open, even when nothing is typed
    // afterwards.
    std::copy(std::begin(KeyLineFixedBytes), std::end(KeyLineFixedBytes), Scheme.KeyLineTable.fixedBytes);

    for (;;) {
        KeyCode key = ReadEvent(20, 1, KeyEnter, KeyEsc, KeySpace);
        // Leaving only restores the screen; typed characters are already in the scheme, so there
        // is nothing to store or undo here.
        if (key == KeyLeft || key == KeyRight) {
            CloseSampleScreen(&slot);
            return key;
        }
        if (key == KeyUp) {
            if (cursor > FirstRow) --cursor;
        } else if (key == KeyDown || key == KeyEnter) {
            if (cursor < LastRow) ++cursor;
        } else if (Storable(key)) {
            GotoCell(CharacterColumn, cursor);
            PutChar(uint8_t(key));
            // Typing does not move the bar: on row 9 it replaces characters[2], and a second key
            // replaces it again.
            Scheme.KeyLineTable.characters[cursor - FirstRow] = uint8_t(key);
        }
        if (cursor != previous) {
            MoveBar(BarColumn, BarWidth, previous, cursor);
            previous = cursor;
        }
        GotoCell(CharacterColumn, cursor);
    }
}
