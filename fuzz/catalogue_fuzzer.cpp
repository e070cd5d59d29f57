// Fuzzes the catalogue loader and the text lookup. The first input byte
// sets the scripted machine's faults (bits 0-3: reads that succeed, 15 for
// all; bit 4: a failing read delivers half; bits 5-7: memory blocks given,
// 7 for all); the rest is the .tex file. Under those faults the program's
// texts are looked up; then, without faults, every entry of both indexes is
// looked up and checked against the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "fuzz_scratch.h"
#include "platform/dos.h"
#include "platform/text_bytes.h"
#include "support/faulty_machine.h"

namespace {

constexpr int LongHeaderSize = 20;
constexpr int ShortHeaderSize = 8;
constexpr size_t DiskEntriesChecked = 16;  // each costs an open and a search of the file

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "catalogue fuzzer: %s\n", what);
    std::abort();
}

FaultSwitches FaultsOf(uint8_t byte) {
    FaultSwitches faults;
    int reads = byte & 0x0F, allocations = byte >> 5;
    faults.reads = reads == 0x0F ? -1 : reads;
    faults.shortRead = byte & 0x10;
    faults.allocations = allocations == 7 ? -1 : allocations;
    return faults;
}

// The file as the fuzzer wrote it.
struct TexFile {
    const uint8_t* bytes;
    size_t size;
    uint32_t headerSize;
};

// CharInText finds a character exactly when the text holds it.
void CheckCharInText(const char* text, size_t length, int character) {
    bool holds = character != 0 && std::memchr(text, character, length) != nullptr;
    Check(CharInText(character, text) == (holds ? character : 0), "CharInText disagrees with the text");
}

// Every text ends inside its buffer: the resident block with its extra
// zero byte, the disk text buffer, or the short substitute.
void Look(TextNumber number, uint8_t faultByte) {
    const char* text = GetText(number);
    Check(text != nullptr, "no text");
    const char* block = reinterpret_cast<const char*>(TextCatalogue.residentBlock);
    size_t length = std::strlen(text);
    if (block && text >= block && text <= block + TextCatalogue.residentSize)
        Check(text + length <= block + TextCatalogue.residentSize, "a resident text runs past its block");
    else
        Check(length < DiskTextSize, "a text longer than its buffer");
    CheckCharInText(text, length, uint8_t(text[0]));
    CheckCharInText(text, length, uint8_t(text[length / 2]));
    CheckCharInText(text, length, faultByte);
}

// The text that starts at offset in bytes of which size are there: up to
// its zero byte, the end of those bytes, or limit bytes.
std::string TextIn(const uint8_t* bytes, size_t size, size_t offset, size_t limit) {
    std::string text;
    for (size_t at = offset; at < size && text.size() < limit && bytes[at]; ++at) text += char(bytes[at]);
    return text;
}

// The entries of an index as (number, offset), ordered for look-ups.
using EntryTable = std::vector<std::pair<uint16_t, uint32_t>>;

EntryTable TableOf(const uint8_t* entries, size_t count) {
    EntryTable table;
    for (size_t i = 0; i < count; ++i)
        table.emplace_back(EntryNumber(entries + i * TextIndexEntrySize),
                           EntryOffset(entries + i * TextIndexEntrySize));
    std::sort(table.begin(), table.end());
    return table;
}

bool HasEntry(const EntryTable& table, uint16_t number, uint32_t offset) {
    return std::binary_search(table.begin(), table.end(), std::make_pair(number, offset));
}

// The lookup searches by signed number, so it finds every entry only in an
// index sorted that way.
bool Sorted(const uint8_t* entries, size_t count) {
    for (size_t i = 1; i < count; ++i)
        if (int16_t(EntryNumber(entries + (i - 1) * TextIndexEntrySize)) >
            int16_t(EntryNumber(entries + i * TextIndexEntrySize)))
            return false;
    return true;
}

// A search gives the offset of an entry with the number or, when the index
// is sorted, misses none. An offset that equals NotFound reads as a miss.
void CheckSearch(uint32_t found, const EntryTable& table, uint16_t number, bool sorted) {
    if (found != NotFound || sorted)
        Check(HasEntry(table, number, found), found != NotFound ? "a search gave an offset of no entry with that number"
                                                                : "an entry of a sorted index was not found");
}

void CheckResidentIndex(const TexFile& tex) {
    const uint8_t* block = TextCatalogue.residentBlock;
    uint32_t size = TextCatalogue.residentSize;
    Check(std::memcmp(block, tex.bytes + tex.headerSize, size) == 0 && block[size] == 0,
          "the resident block is not the file's");
    const uint8_t* index = TextCatalogue.residentIndex;
    size_t count = TextCatalogue.residentCount;
    bool sorted = Sorted(index, count);
    EntryTable table = TableOf(index, count);
    for (size_t i = 0; i < count; ++i) {
        uint16_t number = EntryNumber(index + i * TextIndexEntrySize);
        uint32_t found = SearchResidentIndex(number);
        CheckSearch(found, table, number, sorted);
        if (found == NotFound) continue;
        // Found resident, the text is there or nowhere; never read on demand.
        const char* text = nullptr;
        int present = FindText(number, &text);
        Check(present == (found < size), "a resident entry outside the block designates a text");
        if (present)
            Check(text == reinterpret_cast<const char*>(block + found) && TextIn(block, size, found, size) == text,
                  "a resident text is not the block's");
    }
}

void CheckDiskIndex(const TexFile& tex) {
    size_t count = TextCatalogue.diskCount;
    uint64_t position = TextCatalogue.diskIndexPosition;
    // Only an index wholly inside the file is searched to the end.
    if (count == 0 || position + count * TextIndexEntrySize > tex.size) return;
    const uint8_t* index = tex.bytes + position;
    bool sorted = Sorted(index, count);
    EntryTable table = TableOf(index, count);
    int file = DosOpenFile(CatalogueFileName.c_str());
    Check(file >= 0, "the catalogue cannot be opened again");
    // Entries spread over the whole index, the first and the last among them.
    size_t checked = count < DiskEntriesChecked ? count : DiskEntriesChecked;
    for (size_t k = 0; k < checked; ++k) {
        size_t i = checked == 1 ? 0 : k * (count - 1) / (checked - 1);
        uint16_t number = EntryNumber(index + i * TextIndexEntrySize);
        uint32_t found = SearchDiskIndex(file, number);
        CheckSearch(found, table, number, sorted);
        // A resident entry with the same number hides the disk one.
        if (found == NotFound || SearchResidentIndex(number) != NotFound) continue;
        const char* text = nullptr;
        int present = FindText(number, &text);
        Check(present == (found < tex.size), "a disk entry inside the file designates no text, or one outside does");
        if (present)
            Check(TextIn(tex.bytes, tex.size, found, DiskTextSize - 1) == text, "a disk text is not the file's");
    }
    DosCloseFile(file);
}

// Every number the program looks up, once each.
const std::set<TextNumber>& UsedNumbers() {
    static const std::set<TextNumber> numbers = [] {
        std::set<TextNumber> all;
        for (const TextUse& use : TextUses)
            for (unsigned number = use.first; number <= use.last; ++number) all.insert(TextNumber(number));
        return all;
    }();
    return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeFuzzScratch("hkf-catalogue-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    InstalledFaultyMachine machine;
    machine.faults = FaultsOf(data[0]);
    TexFile tex{data + 1, size - 1, ShortHeaderSize};
    if (tex.size >= 4 && std::memcmp(tex.bytes, "\xFF\xFF\xFF\xFF", 4) == 0) tex.headerSize = LongHeaderSize;
    CatalogueFileName = WriteFuzzInput("in.tex", tex.bytes, tex.size);

    try {
        LoadTextCatalogue();
    } catch (const ScriptedExit& exit) {
        // The code on standard output, one line in words on standard error.
        Check(exit.code == 0 && machine.printed.size() == 5, "a failed load without its code");
        Check(!machine.errors.empty() && machine.errors.find('\n') == machine.errors.size() - 1,
              "a failed load without its one line");
        UnloadTextCatalogue();
        return 0;
    }
    // Every text the program shows, under the faults that are left.
    for (TextNumber number : UsedNumbers()) Look(number, data[0]);
    for (TextNumber number : {0, 32767, 32768, 65535}) Look(number, data[0]);

    machine.faults = {};
    CheckResidentIndex(tex);
    CheckDiskIndex(tex);
    UnloadTextCatalogue();
    return 0;
}
