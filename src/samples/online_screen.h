// The element screen of the online displays (element 5): each colour is
// shown on a caption window while it is chosen; four of them are edited on
// the online detail screen.
#pragma once

// 0 after leaving, ScreenNotSaved when the screen cannot be saved.
int RunOnlineScreen();
// The sub-screen of row 12: works on the online screen's working copy and
// never writes the scheme. 0 after leaving, ScreenNotSaved when it cannot open.
int RunOnlineDetailScreen();

// A window from column 35, row 6 to column 75, row 8 with a shadow, and the
// text centred on row 7 (cut at the frame when it is too long).
void ShowCaptionWindow(const char* text);
// The backdrop back over the caption window and its shadow.
void EraseCaptionWindow();
