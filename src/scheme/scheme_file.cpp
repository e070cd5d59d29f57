// The .HKF file: the five sections back to back, little-endian words.
#include <cstring>

#include "platform/atomic_write.h"
#include "platform/dos.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"

SchemeFileState LoadedSchemeFile;

namespace {

struct Section {
    int offset;
    int size;
};

// Header, attribute table, settings, key line, layout block.
const Section Sections[] = {{0, 128}, {128, 638}, {766, 32}, {798, 16}, {814, 512}};

void PutWords(uint8_t* at, const uint16_t* words, int count) {
    for (int i = 0; i < count; ++i) PutWord(at + 2 * i, words[i]);
}

void GetWords(const uint8_t* at, uint16_t* words, int count) {
    for (int i = 0; i < count; ++i) words[i] = GetWord(at + 2 * i);
}

void RememberSchemeFile() {
    LoadedSchemeFile.name = SchemeFileName;
    LoadedSchemeFile.known = DosIdentifyFile(SchemeFileName.c_str(), &LoadedSchemeFile.identity) == 1;
}

// Whether the scheme file is no longer what was loaded or last saved; the
// change is then taken as seen.
bool ChangedSinceLoaded() {
    FileIdentity now;
    if (!LoadedSchemeFile.known || LoadedSchemeFile.name != SchemeFileName ||
        !DosIdentifyFile(SchemeFileName.c_str(), &now) || now == LoadedSchemeFile.identity)
        return false;
    LoadedSchemeFile.identity = now;
    return true;
}

}  // namespace

void EncodeScheme(uint8_t* out) {
    const ColourScheme& s = Scheme;
    PutWord(out + 0, s.SchemeHeader.attributeTableOffset);
    PutWord(out + 2, s.SchemeHeader.settingsTableOffset);
    PutWord(out + 4, s.SchemeHeader.keyLineTableOffset);
    PutWord(out + 6, s.SchemeHeader.layoutBlockOffset);
    std::memcpy(out + 8, s.SchemeHeader.reserved, 120);

    PutWords(out + 128, s.AttributeTable.groupBase, 64);
    std::memcpy(out + 256, s.AttributeTable.attributeBytes, 510);

    PutWord(out + 766, s.SettingsTable.firstNumber);
    PutWord(out + 768, s.SettingsTable.secondNumber);
    PutWord(out + 770, s.SettingsTable.firstSwitch);
    PutWord(out + 772, s.SettingsTable.secondSwitch);
    std::memcpy(out + 774, s.SettingsTable.reserved, 24);

    std::memcpy(out + 798, s.KeyLineTable.characters, 6);
    std::memcpy(out + 804, s.KeyLineTable.fixedBytes, 4);
    std::memcpy(out + 808, s.KeyLineTable.reserved, 6);

    std::memcpy(out + 814, s.LayoutBlock, LayoutBlockSize);
}

void DecodeScheme(const uint8_t* in) {
    ColourScheme& s = Scheme;
    s.SchemeHeader.attributeTableOffset = GetWord(in + 0);
    s.SchemeHeader.settingsTableOffset = GetWord(in + 2);
    s.SchemeHeader.keyLineTableOffset = GetWord(in + 4);
    s.SchemeHeader.layoutBlockOffset = GetWord(in + 6);
    std::memcpy(s.SchemeHeader.reserved, in + 8, 120);

    GetWords(in + 128, s.AttributeTable.groupBase, 64);
    std::memcpy(s.AttributeTable.attributeBytes, in + 256, 510);

    s.SettingsTable.firstNumber = GetWord(in + 766);
    s.SettingsTable.secondNumber = GetWord(in + 768);
    s.SettingsTable.firstSwitch = GetWord(in + 770);
    s.SettingsTable.secondSwitch = GetWord(in + 772);
    std::memcpy(s.SettingsTable.reserved, in + 774, 24);

    std::memcpy(s.KeyLineTable.characters, in + 798, 6);
    std::memcpy(s.KeyLineTable.fixedBytes, in + 804, 4);
    std::memcpy(s.KeyLineTable.reserved, in + 808, 6);

    std::memcpy(s.LayoutBlock, in + 814, LayoutBlockSize);
}

int LoadScheme() {
    // Taken before reading: a change meanwhile is seen as one.
    RememberSchemeFile();
    int handle = DosOpenFile(SchemeFileName.c_str());
    if (handle < 0) return 0;
    // Start from the scheme as it stands, so that whatever a short read
    // does not deliver keeps its value.
    uint8_t bytes[SchemeFileSize];
    EncodeScheme(bytes);
    int result = 1;
    for (const Section& section : Sections) {
        long got = DosReadFile(handle, bytes + section.offset, uint32_t(section.size));
        if (got != section.size) {
            result = 0;
            break;
        }
    }
    DosCloseFile(handle);
    DecodeScheme(bytes);
    return result;
}

int FindSchemeRecoveryCopy(std::string* copy) {
    FileIdentity now;
    if (!DosIdentifyFile(SchemeFileName.c_str(), &now) || !now.exists || now.size >= uint64_t(SchemeFileSize)) return 0;
    return DosFindRecoveryCopy(SchemeFileName.c_str(), copy);
}

int SaveScheme() {
    Scheme.SchemeHeader.attributeTableOffset = 128;
    Scheme.SchemeHeader.settingsTableOffset = 766;
    Scheme.SchemeHeader.keyLineTableOffset = 798;
    Scheme.SchemeHeader.layoutBlockOffset = 814;
    uint8_t bytes[SchemeFileSize];
    EncodeScheme(bytes);
    if (ChangedSinceLoaded()) return SchemeChangedOnDisk;
    if (!WriteFileAtomically(SchemeFileName.c_str(), bytes, SchemeFileSize)) return SchemeNotSaved;
    RememberSchemeFile();
    return SchemeSaved;
}
