// The screen of the second main-menu item: two numbers and two switches.
#pragma once

// The key that ended it (19 Left, 4 Right), or ScreenNotSaved. The short
// form, for a program started with KeepScreen, shows the second switch
// alone.
int RunSettingsScreen(bool shortForm);
