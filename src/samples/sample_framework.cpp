/*
 * Brackets a screen's key loop by saving and restoring what lies under its window, and recolours
 * the bar between passes.
 */
#include "samples/sample_framework.h"

#include "input/key_codes.h"
#include "screen/writers.h"

int OpenSampleScreen(const char* slotName, ScreenSaveSlot* slot) {
    if (!SaveScreen(slotName, slot)) return 0;
    PendingKey = KeyLoopStart;
    return 1;
}

void CloseSampleScreen(ScreenSaveSlot* slot) { RestoreScreen(slot); }

void MoveBar(int column, int width, int previousRow, int cursorRow) {
    // The old row goes first, so the bar stays visible if both rows are the same.
    PaintBox(column, previousRow, 1, width, MenuColour);
    PaintBox(column, cursorRow, 1, width, BarColour);
}
