// What the element screens and the screens of main-menu items 2 and 3
// share: the screen saved under their window and the colours of their bars.
#pragma once

#include <cstdint>

#include "screen/screen_save.h"

// Saves the screen under the window into slot (a block, or the slot file of
// that name) and puts KeyLoopStart into PendingKey, so that the first pass
// of the key loop runs without a key. 0 when the screen cannot be saved:
// then nothing has changed and the screen returns ScreenNotSaved.
int OpenSampleScreen(const char* slotName, ScreenSaveSlot* slot);
// Puts the saved screen back and releases the slot.
void CloseSampleScreen(ScreenSaveSlot* slot);

// Moves a bar of width cells from column on: the previous row back to
// MenuColour, the cursor row in BarColour.
void MoveBar(int column, int width, int previousRow, int cursorRow);
