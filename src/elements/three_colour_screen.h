// The element screen of the sixteen three-colour elements (3, 4, 12 to 25):
// normal, accent and highlight colours over a sample window, held in the
// user-interface colours while the screen runs.
#pragma once

// 0 after leaving, ScreenNotSaved when the screen cannot be saved. Run with
// CurrentElement = element; the user-interface colours keep the element's
// values afterwards.
int RunThreeColourScreen(int element);
