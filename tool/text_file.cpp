/*
 * Lays catalogue texts out as the bytes of a catalogue file and takes such a file apart again.
 * Building sorts pointers to the texts by number, refuses bad ones, then fills a resident and an
 * on-demand part, each a block of zero-ended texts with an index of its own. Offsets in both
 * indexes count from the start of the file, so the resident block must be complete before the
 * on-demand part is begun. Reading checks the header's sizes against the file first and only then
 * follows the indexes.
 */
#include "text_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/little_endian.h"
#include "platform/text_bytes.h"

namespace {

constexpr uint32_t LongFormMarker = 0xFFFFFFFF;
constexpr size_t EntrySize = 6;
constexpr size_t DiskTextLimit = size_t(DiskTextSize - 1);  // the loader's last byte is always zero
constexpr size_t MaxEntries = 32767;
// 65535 * 16 = 1,048,560 bytes.
constexpr uint64_t LargestBlock = 0xFFFF * 16;  // what a 16-bit paragraph count holds

void Put32(std::string* out, uint32_t value) {
    uint8_t bytes[4];
    PutLong(bytes, value);
    out->append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Writes the six bytes that EntrySize stands for: the number in two, then the offset in four.
// ReadIndex takes them apart in the same order.
void PutEntry(std::string* out, uint16_t number, uint32_t offset) {
    uint8_t bytes[2];
    PutWord(bytes, number);
    out->append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    Put32(out, offset);
}

uint32_t Get32(const std::string& bytes, size_t at) {
    return GetLong(reinterpret_cast<const uint8_t*>(bytes.data() + at));
}

// "NAME:LINE: text N", or "NAME: text N" for a text without a source line.
std::string Where(const std::string& name, const CatalogueText& text) {
    return name + (text.line ? ":" + std::to_string(text.line) + ":" : std::string(":")) + " text " +
           std::to_string(text.number);
}

// One part of the file: the texts back to back with their zero bytes, and
// the index that points at them from base on.
struct Part {
    std::string block, index;
    size_t count = 0;
};

// The offset is taken before the text is appended, so it points at the text's first byte. With
// base 20, a first text "AB" gets offset 20 and fills three bytes with its zero; the next one gets
// 23.
void AddText(Part* part, const CatalogueText& text, uint32_t base) {
    PutEntry(&part->index, text.number, base + uint32_t(part->block.size()));
    part->block += text.bytes;
    part->block += '\0';
    ++part->count;
}

// Leaves sorted in number order, which the layout in BuildTextFile relies on. Sorting puts equal
// numbers side by side, so comparing each text with its predecessor finds every duplicate; the
// stable sort keeps their given order, so the later one is reported and the earlier one named as
// the first.
bool CheckTexts(std::vector<const CatalogueText*>& sorted, bool shortForm, const std::string& name,
                std::string* error) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CatalogueText* a, const CatalogueText* b) { return a->number < b->number; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        std::string refusal = TextRefusal(*sorted[i], i > 0 ? sorted[i - 1] : nullptr, shortForm);
        if (!refusal.empty()) {
            *error = Where(name, *sorted[i]) + " " + refusal;
            return false;
        }
    }
    return true;
}

}  // namespace

// Looks at one text and its predecessor only; the limits on a whole block or index are checked in
// BuildTextFile. A null previous skips the duplicate test. The first reason that applies is
// returned.
std::string TextRefusal(const CatalogueText& text, const CatalogueText* previous, bool shortForm) {
    if (previous && previous->number == text.number)
        return "is given twice" +
               (previous->line ? " (first on line " + std::to_string(previous->line) + ")" : std::string());
    if (text.number > 32767) return "has a number above 32767, the largest text number";
    if (text.bytes.find('\0') != std::string::npos) return "holds a zero byte";
    if (text.onDemand && shortForm) return "is kept on demand, which the short form cannot hold";
    if (text.onDemand && text.bytes.size() > DiskTextLimit)
        return "is kept on demand and has " + std::to_string(text.bytes.size()) +
               " bytes; at most 149 fit (keep it resident or shorten it)";
    return "";
}

bool BuildTextFile(const std::vector<CatalogueText>& texts, bool shortForm, const std::string& name, std::string* bytes,
                   std::string* error) {
    std::vector<const CatalogueText*> sorted;
    sorted.reserve(texts.size());
    for (const CatalogueText& text : texts) sorted.push_back(&text);
    if (!CheckTexts(sorted, shortForm, name, error)) return false;

    // The short header is two 4-byte sizes; the long one is the marker and four sizes, 5 * 4 = 20
    // bytes.
    uint32_t header = shortForm ? 8 : 20;
    Part resident, disk;
    for (const CatalogueText* text : sorted)
        if (!text->onDemand) AddText(&resident, *text, header);
    // With the + 1, a block of 1,048,559 bytes is the largest that passes, which is the figure the
    // message gives.
    if (resident.block.size() + 1 > LargestBlock || resident.count > MaxEntries) {
        *error = name + ": the resident texts take " + std::to_string(resident.block.size()) + " bytes in " +
                 std::to_string(resident.count) + " texts; at most " + std::to_string(LargestBlock - 1) +
                 " bytes and 32767 texts can be loaded";
        return false;
    }
    // On-demand texts lie right behind the resident block, so their base is known only now. With a
    // long header and 100 resident bytes the first of them gets offset 120.
    for (const CatalogueText* text : sorted)
        if (text->onDemand) AddText(&disk, *text, header + uint32_t(resident.block.size()));
    if (disk.count > MaxEntries) {
        *error = name + ": more than 32767 texts are kept on demand";
        return false;
    }

    bytes->clear();
    if (shortForm) {
        // This first size can't be mistaken for LongFormMarker, because the check above keeps it
        // below LargestBlock. ReadTextFile tells the two forms apart by that.
        Put32(bytes, uint32_t(resident.block.size()));
        Put32(bytes, uint32_t(resident.index.size()));
        *bytes += resident.block + resident.index;
    } else {
        Put32(bytes, LongFormMarker);
        Put32(bytes, uint32_t(resident.block.size()));
        Put32(bytes, uint32_t(disk.block.size()));
        Put32(bytes, uint32_t(resident.index.size()));
        Put32(bytes, uint32_t(disk.index.size()));
        *bytes += resident.block + disk.block + resident.index + disk.index;
    }
    return true;
}

namespace {

// Reads the entries of one index. A text runs from its offset to its zero
// byte, which must lie before limit.
void ReadIndex(const std::string& bytes, uint64_t at, uint64_t size, uint64_t start, uint64_t limit, bool onDemand,
               TextFileContents* contents) {
    // Steps through whole entries; one to five bytes left over at the end of an index are ignored.
    // The caller has already made sure that at + size lies within the file.
    for (uint64_t entry = at; entry + EntrySize <= at + size; entry += EntrySize) {
        CatalogueText text;
        text.onDemand = onDemand;
        text.number = GetWord(reinterpret_cast<const uint8_t*>(bytes.data() + entry));
        uint64_t offset = Get32(bytes, entry + 2);
        // The offset is checked before the search, so it can't start outside the text's own part.
        // The search itself may run on into the next part, which is why the end is compared with
        // limit as well.
        uint64_t end = offset < start || offset >= limit ? std::string::npos : bytes.find('\0', offset);
        if (end == std::string::npos || end >= limit) {
            contents->problems.push_back("text " + std::to_string(text.number) + " at offset " +
                                         std::to_string(offset) + " has no text ending in its part of the file");
            // A bad entry costs only itself: it is noted as a problem and the rest of the index is
            // still read.
            continue;
        }
        text.bytes = bytes.substr(offset, end - offset);
        contents->texts.push_back(text);
    }
}

}  // namespace

// Appends to contents without clearing it, so pass a fresh one. True means that the header and the
// sizes fit the file; single entries may still have failed, so callers must look at problems too.
bool ReadTextFile(const std::string& bytes, TextFileContents* contents, std::string* error) {
    uint64_t length = bytes.size();
    if (length < 4) {
        *error = "the file is too short for a catalogue header";
        return false;
    }
    contents->shortForm = Get32(bytes, 0) != LongFormMarker;
    uint64_t header = contents->shortForm ? 8 : 20;
    if (length < header) {
        *error = "the file ends inside its header";
        return false;
    }
    // The sizes come from the file and may be as large as 32 bits allow. Held in 64 bits, their
    // sum with the header can't wrap round and slip past the length check below.
    uint64_t residentSize, onDemandSize = 0, indexSize, diskSize = 0;
    if (contents->shortForm) {
        residentSize = Get32(bytes, 0);
        indexSize = Get32(bytes, 4);
    } else {
        residentSize = Get32(bytes, 4);
        onDemandSize = Get32(bytes, 8);
        indexSize = Get32(bytes, 12);
        diskSize = Get32(bytes, 16);
    }
    uint64_t onDemandAt = header + residentSize;
    uint64_t indexAt = onDemandAt + onDemandSize;
    uint64_t diskAt = indexAt + indexSize;
    // Only a file that is too short is refused; bytes after the last index are ignored.
    if (diskAt + diskSize > length) {
        *error = "the file has " + std::to_string(length) + " bytes, fewer than its header announces (" +
                 std::to_string(diskAt + diskSize) + ")";
        return false;
    }
    ReadIndex(bytes, indexAt, indexSize, header, onDemandAt, false, contents);
    // The program reads DiskTextSize bytes from an on-demand text's offset.
    ReadIndex(bytes, diskAt, diskSize, onDemandAt, indexAt, true, contents);
    // Resident texts were read first, and the stable sort keeps them ahead of on-demand texts with
    // the same number.
    std::stable_sort(contents->texts.begin(), contents->texts.end(),
                     [](const CatalogueText& a, const CatalogueText& b) { return a.number < b.number; });
    return true;
}
