// The element screen of the ladder diagram (element 8): a network sample
// with ten colours.
#pragma once

// 0 after leaving, ScreenNotSaved when the screen cannot be saved.
int RunLadderScreen();
