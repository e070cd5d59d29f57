// Saving the screen under a window and putting it back.
#pragma once

#include "screen/screen_model.h"

struct ScreenSaveSlot {
    const char* fileName = nullptr;  // the slot's file, used when no block was had
    ScreenImage* block = nullptr;
};

// What a screen returns when the screen under it could not be saved (or,
// for the element list, copied): then it drew nothing and changed nothing.
constexpr int ScreenNotSaved = -2;

// The slot names of the screens that open windows.
constexpr const char* ExitDialogSlot = "kfg.@";
constexpr const char* ColourTableSlot = "tabl.@";
constexpr const char* ThreeColourSlot = "col.@";
constexpr const char* ModuleSlot = "mod.@";
constexpr const char* ModuleDetailSlot = "moe.@";
constexpr const char* StatementListSlot = "mac.@";
constexpr const char* LadderSlot = "fk.@";
constexpr const char* SequenceChartSlot = "as.@";
constexpr const char* OnlineSlot = "onl.@";
constexpr const char* OnlineDetailSlot = "fkon.@";
constexpr const char* DesktopFrameSlot = "hm.@";
constexpr const char* KeyLineSlot = "fkln.@";
constexpr const char* SettingsSlot = "scre.@";

// A new file of that name (a leftover of the name, file or link, is
// removed first) gets the 4000 bytes of the DrawTarget; 1 when all were
// written, else 0 with no file left behind. The file stays open until it
// is restored, and a signal that ends the program removes it.
int SaveScreenToFile(const char* name);
// Reads up to 4000 bytes of the copy that SaveScreenToFile wrote under
// that name into the DrawTarget and deletes the file; 1 when all 4000
// arrived. A name that no longer designates that file (a link, a FIFO or
// another file has taken its place), or one this run did not save to, is
// not read and not deleted: 0, the DrawTarget unchanged.
int RestoreScreenFromFile(const char* name);
// 1 with the slot filled; 0 when neither a block nor the file could be had
// (the screen that asked then returns ScreenNotSaved). A null name keeps the copy in a
// block only.
int SaveScreen(const char* name, ScreenSaveSlot* slot);
void RestoreScreen(ScreenSaveSlot* slot);
