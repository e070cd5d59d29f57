// The colour table: the one place where a colour is chosen.
#pragma once

// The chosen attribute 0..255, -1 when cancelled, ScreenNotSaved when the
// screen under the window cannot be saved. Set CurrentElement and CurrentItem first.
int PickColour(const char* title, const char* subtitle, int start);
