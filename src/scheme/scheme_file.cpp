// The .HKF file: the five sections back to back, little-endian words.
#include <cstddef>
#include <cstring>

#include "platform/atomic_write.h"
#include "platform/dos.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme/scheme_layout.h"

SchemeFileState LoadedSchemeFile;

namespace {

using Section = SchemeSection;
const auto& Sections = SchemeSections;

// The file buffers are SchemeFileSize bytes and are filled by table offsets, so the table has to
// end there: 814 + 512 = 1326.
static_assert(SchemeFileEnd == SchemeFileSize && SchemeSections[LayoutBlockPart].size == LayoutBlockSize);
// Padding inside a struct would shift members away from their file positions; 64 words and 510
// bytes, for instance, must take exactly 638.
static_assert(sizeof(SchemeHeaderSection) == SchemeSections[SchemeHeaderPart].size &&
              sizeof(AttributeTableSection) == SchemeSections[AttributeTablePart].size &&
              sizeof(SettingsTableSection) == SchemeSections[SettingsTablePart].size &&
              sizeof(KeyLineTableSection) == SchemeSections[KeyLineTablePart].size);

// Each member of a section lies in memory where its field lies in the
// section's part of the file, so that one offset serves both.
consteval bool HeldAsInFile(SchemeSectionPart section, const char* name, size_t memberAt) {
    // attributeBytes, for example, is at 256 in the file and its section at 128, so its member
    // must lie 128 bytes in, right behind the 64 group bases.
    return InSection(SchemeFieldNamed(section, name)) == int(memberAt);
}
static_assert(HeldAsInFile(SchemeHeaderPart, "attributeTableOffset",
                           offsetof(SchemeHeaderSection, attributeTableOffset)));
static_assert(HeldAsInFile(SchemeHeaderPart, "settingsTableOffset",
                           offsetof(SchemeHeaderSection, settingsTableOffset)));
static_assert(HeldAsInFile(SchemeHeaderPart, "keyLineTableOffset", offsetof(SchemeHeaderSection, keyLineTableOffset)));
static_assert(HeldAsInFile(SchemeHeaderPart, "layoutBlockOffset", offsetof(SchemeHeaderSection, layoutBlockOffset)));
static_assert(HeldAsInFile(SchemeHeaderPart, "reserved", offsetof(SchemeHeaderSection, reserved)));
static_assert(HeldAsInFile(AttributeTablePart, "groupBase", offsetof(AttributeTableSection, groupBase)));
static_assert(HeldAsInFile(AttributeTablePart, "attributeBytes", offsetof(AttributeTableSection, attributeBytes)));
static_assert(HeldAsInFile(SettingsTablePart, "firstNumber", offsetof(SettingsTableSection, firstNumber)));
static_assert(HeldAsInFile(SettingsTablePart, "secondNumber", offsetof(SettingsTableSection, secondNumber)));
static_assert(HeldAsInFile(SettingsTablePart, "firstSwitch", offsetof(SettingsTableSection, firstSwitch)));
static_assert(HeldAsInFile(SettingsTablePart, "secondSwitch", offsetof(SettingsTableSection, secondSwitch)));
static_assert(HeldAsInFile(SettingsTablePart, "reserved", offsetof(SettingsTableSection, reserved)));
static_assert(HeldAsInFile(KeyLineTablePart, "characters", offsetof(KeyLineTableSection, characters)));
static_assert(HeldAsInFile(KeyLineTablePart, "fixedBytes", offsetof(KeyLineTableSection, fixedBytes)));
static_assert(HeldAsInFile(KeyLineTablePart, "reserved", offsetof(KeyLineTableSection, reserved)));

// A section of the scheme in memory.
uint8_t* Held(SchemeSectionPart section) {
    ColourScheme& s = Scheme;
    // In the order of SchemeSectionPart, which indexes it; the layout block is an array and decays
    // to the address of its first byte.
    void* const parts[] = {&s.SchemeHeader, &s.AttributeTable, &s.SettingsTable, &s.KeyLineTable, s.LayoutBlock};
    return static_cast<uint8_t*>(parts[section]);
}

// Words held as numbers, that is every word outside the layout block, which
// is held as its file bytes.
bool HeldAsWords(const SchemeField& field) {
    return (field.kind == WordField || field.kind == WordListField) && field.section != LayoutBlockPart;
}

void RememberSchemeFile() {
    LoadedSchemeFile.name = SchemeFileName;
    LoadedSchemeFile.known = DosIdentifyFile(SchemeFileName.c_str(), &LoadedSchemeFile.identity) == 1;
}

// Whether the scheme file is no longer what was loaded or last saved; the
// change is then taken as seen.
bool ChangedSinceLoaded() {
    FileIdentity now;
    // No remembered state, another name or a failed look at the file all count as unchanged, so
    // SaveScheme goes on to write. The call comes before the comparison because it fills now.
    if (!LoadedSchemeFile.known || LoadedSchemeFile.name != SchemeFileName ||
        !DosIdentifyFile(SchemeFileName.c_str(), &now) || now == LoadedSchemeFile.identity)
        return false;
    // Adopting the new identity is what lets the next SaveScheme through, provided the file does
    // not change again.
    LoadedSchemeFile.identity = now;
    return true;
}

// Keeps why the scheme file could not be opened or read, in the system's
// words, unless it did not exist when the load began.
void NoteUnread() {
    LoadedSchemeFile.unreadCause = DosFileErrorText();
    if (LoadedSchemeFile.known && !LoadedSchemeFile.identity.exists) LoadedSchemeFile.unreadCause.clear();
}

// Whether a save is held because the file could not be read when loaded:
// the first time a save could replace it (one refused anyway fails on its
// own). A change on disk is then taken as seen with it.
bool HeldAsNeverRead() {
    if (LoadedSchemeFile.unreadCause.empty() || LoadedSchemeFile.name != SchemeFileName) return false;
    std::string target;
    if (DosFindSaveTarget(SchemeFileName.c_str(), &target) == SaveRefused) return false;
    LoadedSchemeFile.unreadCause.clear();
    RememberSchemeFile();
    return true;
}

}  // namespace

// Needs room for SchemeFileSize bytes at out; since the fields leave no gaps, every one of them is
// set.
void EncodeScheme(uint8_t* out) {
    for (const SchemeField& field : SchemeFields) {
        const uint8_t* held = Held(field.section) + InSection(field);
        if (!HeldAsWords(field)) {
            std::memcpy(out + field.offset, held, size_t(field.width));
            continue;
        }
        for (int i = 0; i < field.width; i += 2) {
            uint16_t word;
            // Going through a word turns the host's byte order into the file's: 766 is 0x02FE and
            // is written as FE 02.
            std::memcpy(&word, held + i, 2);
            PutWord(out + field.offset + i, word);
        }
    }
}

void DecodeScheme(const uint8_t* in) {
    for (const SchemeField& field : SchemeFields) {
        uint8_t* held = Held(field.section) + InSection(field);
        if (!HeldAsWords(field)) {
            std::memcpy(held, in + field.offset, size_t(field.width));
            continue;
        }
        for (int i = 0; i < field.width; i += 2) {
            uint16_t word = GetWord(in + field.offset + i);
            std::memcpy(held + i, &word, 2);
        }
    }
}

int LoadScheme() {
    // Taken before reading: a change meanwhile is seen as one.
    RememberSchemeFile();
    LoadedSchemeFile.unreadCause.clear();
    int handle = DosOpenFile(SchemeFileName.c_str());
    if (handle < 0) {
        NoteUnread();
        return 0;
    }
    // Start from the scheme as it stands, so that whatever a short read
    // does not deliver keeps its value.
    uint8_t bytes[SchemeFileSize];
    EncodeScheme(bytes);
    int result = 1;
    for (const Section& section : Sections) {
        long got = DosReadFile(handle, bytes + section.offset, uint32_t(section.size));
        if (got != section.size) {
            // Fewer bytes: the file ends early, which it may.
            if (got < 0) NoteUnread();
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
    // A missing file or one of at least 1326 bytes ends the search before a copy is looked for.
    if (!DosIdentifyFile(SchemeFileName.c_str(), &now) || !now.exists || now.size >= uint64_t(SchemeFileSize)) return 0;
    return DosFindRecoveryCopy(SchemeFileName.c_str(), copy);
}

int SaveScheme() {
    Scheme.SchemeHeader.attributeTableOffset = AttributeTableAt;
    Scheme.SchemeHeader.settingsTableOffset = SettingsTableAt;
    Scheme.SchemeHeader.keyLineTableOffset = KeyLineTableAt;
    Scheme.SchemeHeader.layoutBlockOffset = LayoutBlockAt;
    uint8_t bytes[SchemeFileSize];
    EncodeScheme(bytes);
    if (HeldAsNeverRead()) return SchemeNeverRead;
    if (ChangedSinceLoaded()) return SchemeChangedOnDisk;
    SaveRemains remains;
    int written = WriteFileAtomically(SchemeFileName.c_str(), bytes, SchemeFileSize, &remains);
    if (!written) return remains.newContents.empty() && remains.oldContents.empty() ? SchemeNotSaved : SchemeFileGone;
    RememberSchemeFile();
    return SchemeSaved;
}
