// Text lookup: the resident index in memory, the disk index in the file,
// and the substitute for a missing text.
#include "catalogue/text_lookup.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/text_bytes.h"

namespace {

constexpr int32_t LargestFileOffset = 0x7FFFFFFF;

// Shared by every text read on demand; its last byte is always zero.
char DiskText[DiskTextSize];
// Shared by every substitute text.
char MissingText[12];

// Binary search over entries sorted by signed number; probe(i, entry)
// fetches entry i and returns false when it cannot.
template <typename Probe>
uint32_t SearchEntries(uint16_t count, TextNumber number, Probe probe) {
    int low = 0, high = int(count) - 1;
    int16_t wanted = int16_t(number);
    while (low <= high) {
        int middle = (low + high) / 2;
        uint8_t entry[TextIndexEntrySize];
        if (!probe(middle, entry)) return NotFound;
        int16_t key = int16_t(EntryNumber(entry));
        if (key == wanted) return EntryOffset(entry);
        if (wanted < key)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return NotFound;
}

bool SeekTo(int file, uint64_t position) {
    if (position > uint64_t(LargestFileOffset)) return false;
    return DosSeekFile(file, int32_t(position), SeekFromStart) == long(position);
}

// Reads DiskTextSize bytes from offset into the disk text buffer. Bytes that do
// not arrive keep what the buffer held; the text is ended within the bytes
// read when they hold no zero byte. An offset at or past the end of the
// file designates no text.
bool ReadDiskText(int file, uint32_t offset) {
    if (!SeekTo(file, offset)) return false;
    char bytes[DiskTextSize];
    long got = DosReadFile(file, bytes, DiskTextSize);
    if (got <= 0) return false;  // nothing there: no text
    std::memcpy(DiskText, bytes, size_t(got));
    if (got < DiskTextSize && !std::memchr(bytes, 0, size_t(got))) DiskText[got] = 0;
    DiskText[DiskTextSize - 1] = 0;
    return true;
}

}  // namespace

uint32_t SearchResidentIndex(TextNumber number) {
    const uint8_t* index = TextCatalogue.residentIndex;
    return SearchEntries(TextCatalogue.residentCount, number, [index](int i, uint8_t* entry) {
        std::memcpy(entry, index + i * TextIndexEntrySize, TextIndexEntrySize);
        return true;
    });
}

uint32_t SearchDiskIndex(int file, TextNumber number) {
    uint32_t base = TextCatalogue.diskIndexPosition;
    return SearchEntries(TextCatalogue.diskCount, number, [file, base](int i, uint8_t* entry) {
        return SeekTo(file, uint64_t(base) + uint64_t(i) * TextIndexEntrySize) &&
               DosReadFile(file, entry, TextIndexEntrySize) == TextIndexEntrySize;
    });
}

int FindText(TextNumber number, const char** text) {
    uint32_t position = SearchResidentIndex(number);
    if (position != NotFound) {
        // An entry that points outside the resident block designates nothing.
        if (position >= TextCatalogue.residentSize) return 0;
        *text = reinterpret_cast<const char*>(TextCatalogue.residentBlock + position);
        return 1;
    }
    int file = DosOpenFile(CatalogueFileName.c_str());
    if (file < 0) return 0;
    uint32_t offset = SearchDiskIndex(file, number);
    bool found = offset != NotFound && ReadDiskText(file, offset);
    DosCloseFile(file);
    if (!found) return 0;
    *text = DiskText;
    return 1;
}

const char* GetText(TextNumber number) {
    const char* text = nullptr;
    if (FindText(number, &text)) return text;
    std::snprintf(MissingText, sizeof MissingText, "~%u", unsigned(number));
    return MissingText;
}

int CharInText(int character, const char* text) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at && *at != character) ++at;
    return *at;
}
