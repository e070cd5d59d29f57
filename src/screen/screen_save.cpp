#include "screen/screen_save.h"

#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/memory_blocks.h"
#include "platform/scratch_files.h"

namespace {

// The screen copies this run has on file, each kept open from its write:
// a copy is read back through that handle, and only while its name still
// designates that very file.
struct CopyOnFile {
    std::string name;  // empty when the entry is free
    int handle = -1;
};
constexpr int MostCopiesOnFile = 16;  // more than there are slot names
CopyOnFile CopiesOnFile[MostCopiesOnFile];

CopyOnFile* FindFreeCopy() {
    for (CopyOnFile& copy : CopiesOnFile)
        if (copy.name.empty()) return &copy;
    return nullptr;
}

CopyOnFile* FindCopy(const char* name) {
    for (CopyOnFile& copy : CopiesOnFile)
        if (!copy.name.empty() && copy.name == name) return &copy;
    return nullptr;
}

// Forgets the copy under name, closing its handle.
void DropCopy(const char* name) {
    if (CopyOnFile* copy = FindCopy(name)) {
        ForgetScratchFile(name);
        DosCloseFile(copy->handle);
        *copy = CopyOnFile{};
    }
}

}  // namespace

int SaveScreenToFile(const char* name) {
    if (!DrawTarget || !name) return 0;
    DropCopy(name);
    CopyOnFile* entry = FindFreeCopy();
    if (!entry) return 0;
    // The name is fixed and lies in the current directory: whatever holds it
    // now is taken away rather than written through.
    DosDeleteFile(name);
    int file = DosCreateNewFile(name);
    if (file < 0) return 0;
    long written = DosWriteFile(file, DrawTarget, sizeof(ScreenImage));
    if (written == long(sizeof(ScreenImage))) {
        *entry = CopyOnFile{name, file};
        NoteScratchFile(name, file);  // a signal that ends the program removes it
        return 1;
    }
    DosCloseFile(file);
    DosDeleteFile(name);
    return 0;
}

int RestoreScreenFromFile(const char* name) {
    if (!DrawTarget || !name) return 0;
    CopyOnFile* copy = FindCopy(name);
    if (!copy) return 0;  // not a copy of this run
    int result = 0;
    // A link, a FIFO or another file put in its place is left alone and not read.
    if (DosSameFile(copy->handle, name)) {
        long got = -1;
        if (DosSeekFile(copy->handle, 0, SeekFromStart) == 0)
            got = DosReadFile(copy->handle, DrawTarget, sizeof(ScreenImage));
        DosDeleteFile(name);
        result = got == long(sizeof(ScreenImage)) ? 1 : 0;
    }
    DropCopy(name);
    return result;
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
