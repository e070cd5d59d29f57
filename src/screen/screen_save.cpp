#include "screen/screen_save.h"

#include <cstring>

#include "catalogue/memory_blocks.h"
#include "platform/dos.h"

int SaveScreenToFile(const char* name) {
    if (!DrawTarget || !name) return 0;
    // The name is fixed and lies in the current directory: whatever holds it
    // now is taken away rather than written through.
    DosDeleteFile(name);
    int file = DosCreateNewFile(name);
    if (file < 0) return 0;
    long written = DosWriteFile(file, DrawTarget, sizeof(ScreenImage));
    DosCloseFile(file);
    if (written == long(sizeof(ScreenImage))) return 1;
    DosDeleteFile(name);
    return 0;
}

int RestoreScreenFromFile(const char* name) {
    if (!DrawTarget || !name) return 0;
    int file = DosOpenFile(name);
    if (file < 0) return 0;
    long got = DosReadFile(file, DrawTarget, sizeof(ScreenImage));
    DosCloseFile(file);
    DosDeleteFile(name);
    return got == long(sizeof(ScreenImage)) ? 1 : 0;
}

int SaveScreen(const char* name, ScreenSaveSlot* slot) {
    slot->fileName = name;
    slot->block = nullptr;
    if (!DrawTarget) return 0;
    if (auto* block = static_cast<ScreenImage*>(AllocBlock(sizeof(ScreenImage)))) {
        std::memcpy(block, DrawTarget, sizeof(ScreenImage));
        slot->block = block;
        return 1;
    }
    return SaveScreenToFile(name);
}

void RestoreScreen(ScreenSaveSlot* slot) {
    if (slot->block) {
        if (DrawTarget) std::memcpy(DrawTarget, slot->block, sizeof(ScreenImage));
        FreeBlock(slot->block);
        slot->block = nullptr;
        return;
    }
    RestoreScreenFromFile(slot->fileName);
}
