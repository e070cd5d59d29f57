// The element screen of the sequence chart (element 7): a step chart sample
// with six colours.
#pragma once

// 0 after leaving, ScreenNotSaved when the screen cannot be saved.
int RunSequenceChartScreen();
