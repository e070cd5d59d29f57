// Loading the text catalogue: header, resident block and resident index.
#include "catalogue/text_catalogue.h"

#include <cstdio>
#include <vector>

#include "platform/dos.h"
#include "platform/little_endian.h"
#include "platform/memory_blocks.h"
#include "platform/utf8_text.h"

std::string CatalogueFileName = "palox.tex";
TextCatalogueState TextCatalogue;

namespace {

constexpr uint32_t LongFormMarker = 0xFFFFFFFF;
constexpr uint32_t LongHeaderSize = 20;
constexpr uint32_t ShortHeaderSize = 8;

enum LoadError {
    CannotOpen = 1,
    HeaderShort = 3,
    IndexSizesShort = 4,
    NoBlockMemory = 5,
    BadData = 6,
    NoIndexMemory = 7,
};

// Every block a load took. They are kept for the run; holding them here
// keeps them reachable and lets UnloadTextCatalogue give them back.
std::vector<void*> HeldBlocks;

// One line on standard error for the person at the terminal; standard
// output keeps the bare code that callers read.
void ReportInWords(int code) {
    std::string line = "hkfedit: " + EscapedText(CatalogueFileName) + ": " + CatalogueErrorText(code);
    if (code == CannotOpen) line += std::string(": ") + DosFileErrorText();
    DosPrintError((line + "\n").c_str());
}

[[noreturn]] void Fail(int file, int code) {
    ReportInWords(code);  // first, while the system's reason is still this failure's
    char message[8];
    std::snprintf(message, sizeof message, "%04d\n", code);
    DosPrint(message);
    DosCloseFile(file);
    DosExit(0);
}

bool ReadValue(int file, uint32_t* value) {
    uint8_t bytes[4];
    if (DosReadFile(file, bytes, 4) != 4) return false;
    *value = GetLong(bytes);
    return true;
}

// A block of size + 1 bytes, or null; a size of 4 GiB - 1 cannot be
// enlarged by one without wrapping.
uint8_t* TakeBlock(uint32_t size) {
    if (size == 0xFFFFFFFF) return nullptr;
    void* block = AllocBlock(size + 1);
    if (block) HeldBlocks.push_back(block);
    return static_cast<uint8_t*>(block);
}

// Reads a whole part; a file that ends early counts as broken, so that
// nothing beyond the bytes read is ever used.
bool ReadPart(int file, uint8_t* into, uint32_t size) {
    uint32_t got = 0;
    return ReadBlockCounted(file, into, size, &got) && got == size;
}

void WriteOffset(uint8_t* entry, uint32_t offset) {
    for (int i = 0; i < 4; ++i) entry[2 + i] = uint8_t(offset >> (8 * i));
}

}  // namespace

const char* CatalogueErrorText(int code) {
    switch (code) {
    case CannotOpen: return "cannot open the text catalogue";
    case HeaderShort: return "not a text catalogue: its header is cut short";
    case IndexSizesShort: return "not a text catalogue: its index sizes are cut short";
    case NoBlockMemory: return "no memory for the resident texts of the text catalogue";
    case NoIndexMemory: return "no memory for the text index of the text catalogue";
    default: return "the text catalogue is broken: its resident texts or their index cannot be read in full";
    }
}

uint16_t EntryNumber(const uint8_t* entry) { return GetWord(entry); }

uint32_t EntryOffset(const uint8_t* entry) { return GetLong(entry + 2); }

int LoadTextCatalogue() {
    int file = DosOpenFile(CatalogueFileName.c_str());
    if (file < 0) Fail(file, CannotOpen);

    uint32_t first = 0, residentSize = 0, onDemandSize = 0, indexSize = 0, diskIndexSize = 0;
    if (!ReadValue(file, &first)) Fail(file, HeaderShort);
    uint32_t headerSize = ShortHeaderSize;
    if (first == LongFormMarker) {
        if (!ReadValue(file, &residentSize) || !ReadValue(file, &onDemandSize)) Fail(file, HeaderShort);
        if (!ReadValue(file, &indexSize) || !ReadValue(file, &diskIndexSize)) Fail(file, IndexSizesShort);
        headerSize = LongHeaderSize;
    } else {
        residentSize = first;
        if (!ReadValue(file, &indexSize)) Fail(file, IndexSizesShort);
    }

    uint8_t* block = TakeBlock(residentSize);
    if (!block) Fail(file, NoBlockMemory);
    uint8_t* index = TakeBlock(indexSize);
    if (!index) Fail(file, NoIndexMemory);
    block[residentSize] = 0;
    index[indexSize] = 0;

    if (!ReadPart(file, block, residentSize)) Fail(file, BadData);
    uint64_t indexPosition = uint64_t(headerSize) + residentSize;
    if (headerSize == LongHeaderSize) {
        indexPosition += onDemandSize;
        // The skip must land exactly behind the on-demand area.
        if (indexPosition > 0x7FFFFFFF) Fail(file, BadData);
        if (DosSeekFile(file, int32_t(onDemandSize), SeekFromCurrent) != long(indexPosition)) Fail(file, BadData);
    }
    if (!ReadPart(file, index, indexSize)) Fail(file, BadData);

    uint16_t residentCount = uint16_t(indexSize / TextIndexEntrySize);
    for (uint32_t i = 0; i < residentCount; ++i) {
        uint8_t* entry = index + i * TextIndexEntrySize;
        WriteOffset(entry, EntryOffset(entry) - headerSize);
    }
    DosCloseFile(file);

    TextCatalogue.residentBlock = block;
    TextCatalogue.residentSize = residentSize;
    TextCatalogue.residentIndex = index;
    TextCatalogue.residentCount = residentCount;
    if (headerSize == LongHeaderSize) {
        TextCatalogue.diskCount = uint16_t(diskIndexSize / TextIndexEntrySize);
        TextCatalogue.diskIndexPosition = uint32_t(indexPosition + indexSize);
    } else {
        TextCatalogue.diskCount = 0;
        TextCatalogue.diskIndexPosition = 0;
    }
    return 1;
}

void UnloadTextCatalogue() {
    for (void* block : HeldBlocks) FreeBlock(block);
    HeldBlocks.clear();
    TextCatalogue = TextCatalogueState{};
}
