// The element screen of the desktop frame (element 0): the program's own
// desktop frame is the sample of its four colours.
#pragma once

// The frame colour (group byte 0) after leaving; ScreenNotSaved when the
// screen cannot be saved, with nothing drawn.
int RunDesktopFrameScreen();
