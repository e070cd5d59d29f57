// Placeholder until the main menu bar is built.
#include "frame/main_menu.h"

int RunMainMenu() { return 0; }
void DrawMainScreen() {}
void DrawMenuItems() {}
