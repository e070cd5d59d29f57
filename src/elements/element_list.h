// The element list of the first main-menu item and the element dispatcher.
#pragma once

#include "screen/screen_model.h"

// 4 when left with Right; ScreenNotSaved when no block for the off-screen copy.
int RunElementList();
// Runs element index's screen; copy is the list's off-screen copy of the
// whole screen, updated where a desktop part changes.
void DispatchElement(int index, ScreenImage* copy);
