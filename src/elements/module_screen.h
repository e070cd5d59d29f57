// The element screen of the module table (element 10): a module table with
// its bit table as the sample, a detail window shown while the bar rests
// on its line, and the detail colour screen for the window's colours.
#pragma once

// 0 after leaving, ScreenNotSaved when the screen cannot be saved.
int RunModuleScreen();
// The sample from the working copy.
void DrawModuleSample();
// The sub-screen of the detail window's three colours (group bytes 6 to 8
// of the module screen's working copy, which reach the scheme only when the
// module screen is left). 0 after leaving, ScreenNotSaved when it cannot open.
int RunDetailColourScreen();
