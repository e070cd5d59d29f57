// Saving the screen under a window and putting it back.
#pragma once

#include "screen/screen_model.h"

struct ScreenSaveSlot {
    const char* fileName = nullptr;  // the slot's file, used when no block was had
    ScreenImage* block = nullptr;
};

int SaveScreenToFile(const char* name);
int RestoreScreenFromFile(const char* name);
// 1 with the slot filled; 0 when neither a block nor the file could be had
// (the screen that asked then returns -2).
int SaveScreen(const char* name, ScreenSaveSlot* slot);
void RestoreScreen(ScreenSaveSlot* slot);
