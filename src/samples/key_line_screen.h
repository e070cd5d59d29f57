// The screen of the third main-menu item: six key line characters.
#pragma once

// The key that ended it (19 Left, 4 Right), or ScreenNotSaved.
int RunKeyLineScreen();
