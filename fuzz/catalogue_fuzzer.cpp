// Fuzzes the catalogue loader: any bytes as a .tex file, loaded on the
// scripted machine, then lookups of numbers taken from the file itself and
// of a few fixed ones.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/text_catalogue.h"
#include "catalogue/text_lookup.h"
#include "fuzz_scratch.h"
#include "platform/scripted_machine.h"

namespace {



// Every text ends inside its buffer: the resident block with its extra
// zero byte, or the 150-byte disk text buffer.
void Check(TextNumber number) {
    const char* text = GetText(number);
    const char* block = reinterpret_cast<const char*>(TextCatalogue.residentBlock);
    size_t length = std::strlen(text);
    if (block && text >= block && text <= block + TextCatalogue.residentSize) {
        if (text + length > block + TextCatalogue.residentSize) std::abort();
    } else if (length >= 150) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeFuzzScratch("hkf-catalogue-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstalledScriptedMachine machine;
    std::string path = WriteFuzzInput("in.tex", data, size);

    CatalogueFileName = path;
    try {
        LoadTextCatalogue();
        // The numbers of the first resident entries, and of what may be
        // the disk index at the end of the file.
        for (int i = 0; i < TextCatalogue.residentCount && i < 16; ++i)
            Check(EntryNumber(TextCatalogue.residentIndex + i * TextIndexEntrySize));
        for (size_t at = size; at >= 6 && at + 48 > size; at -= 6)
            Check(TextNumber(data[at - 6] | data[at - 5] << 8));
        for (TextNumber number : {0, 1, 9, 50, 207, 32767, 32768, 65535}) Check(number);
    } catch (const ScriptedExit& exit) {
        // The code on standard output, one line in words on standard error.
        if (exit.code != 0 || machine.printed.size() != 5) std::abort();
        if (machine.errors.empty() || machine.errors.find('\n') != machine.errors.size() - 1) std::abort();
    }
    UnloadTextCatalogue();
    return 0;
}
