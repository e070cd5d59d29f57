// The main menu bar.
#pragma once

int RunMainMenu();
void DrawMainScreen();
