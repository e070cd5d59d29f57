// The colour scheme being edited, and the .HKF scheme file (1326 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/file_identity.h"

struct SchemeHeaderSection {
    uint16_t attributeTableOffset;
    uint16_t settingsTableOffset;
    uint16_t keyLineTableOffset;
    uint16_t layoutBlockOffset;
    uint8_t reserved[120];
};

struct AttributeTableSection {
    uint16_t groupBase[64];
    uint8_t attributeBytes[510];
};

struct SettingsTableSection {
    uint16_t firstNumber;   // 0..999
    uint16_t secondNumber;  // 0..999
    uint16_t firstSwitch;   // 0 off, 2 on
    uint16_t secondSwitch;  // 0 off, 1 on
    uint8_t reserved[24];
};

struct KeyLineTableSection {
    uint8_t characters[6];
    uint8_t fixedBytes[4];  // KeyLineFixedBytes once the key line screen has opened
    uint8_t reserved[6];
};

// What the key line screen sets the key line's fixed bytes to.
constexpr uint8_t KeyLineFixedBytes[4] = {2, 3, 78, 21};

constexpr int SchemeFileSize = 1326;
constexpr int LayoutBlockSize = 512;
constexpr int ElementCount = 26;

struct ColourScheme {
    SchemeHeaderSection SchemeHeader;
    AttributeTableSection AttributeTable;
    SettingsTableSection SettingsTable;
    KeyLineTableSection KeyLineTable;
    uint8_t LayoutBlock[LayoutBlockSize];
};

// The one scheme of the run.
extern ColourScheme Scheme;
extern std::string SchemeFileName;

// Clears header, attribute table, settings and key line to zero, and
// forgets the file they came from (LoadedSchemeFile).
void ClearScheme();
// The built-in group bases.
void SetBuiltInGroupBases();
// 1 when the whole file was read, 0 otherwise (what was read stays).
// Remembers the file's identity (LoadedSchemeFile), and why a file that
// exists could not be opened or read: only a file that does not exist (or
// one shorter than a scheme) leaves what was there before in silence.
int LoadScheme();

enum SchemeSaveResult {
    SchemeNotSaved = 0,       // the old file is untouched
    SchemeSaved = 1,          // the whole file was written and has replaced the old one
    SchemeChangedOnDisk = 2,  // nothing written: the file changed since it was loaded or saved
    SchemeNeverRead = 3,      // nothing written: the file exists but could not be read when loaded
    SchemeFileGone = 4,       // not saved, and the file is gone: its contents lie in files beside it
};
// Saves the scheme as SchemeFileName; a SchemeSaveResult. A file that has
// changed on disk since it was loaded or last saved, or one that could not
// be read when loaded (and may be written), is not overwritten at the
// first try; the hold is then taken as seen, and the next call overwrites
// it. After a save the saved file is the one remembered. When the save
// fails, DosFileErrorText says why.
int SaveScheme();

// The scheme file as it was when last loaded or saved: known once
// LoadScheme or a save has looked at name. ClearScheme forgets it.
struct SchemeFileState {
    std::string name;
    bool known = false;
    FileIdentity identity;
    // Why the file, which exists, could not be opened or read at the last
    // load, in the system's words; "" when it was read or does not exist.
    // The first save that could replace the file holds for it, and
    // forgets it.
    std::string unreadCause;
};
extern SchemeFileState LoadedSchemeFile;

// 1 when the scheme file is shorter than a whole scheme and a whole copy
// of an unfinished save lies beside it; *copy receives its name.
int FindSchemeRecoveryCopy(std::string* copy);

// The scheme as the 1326 bytes of its file, and back; words little-endian.
void EncodeScheme(uint8_t* out);
void DecodeScheme(const uint8_t* in);

// What each scheme element is, and so which screen edits it.
enum ElementKind : uint8_t {
    DesktopFrameElement,   // element 0: four colours, the desktop frame is its sample
    TitleLineElement,      // element 1: one colour, row 1
    BottomLineElement,     // element 2: one colour, row 25
    ThreeColourElement,    // normal, accent and highlight over a sample window
    OnlineElement,         // element 5: caption windows and the online detail screen
    NoScreenElement,       // elements 6 and 11: no colours
    SequenceChartElement,  // element 7
    LadderElement,         // element 8
    StatementListElement,  // element 9
    ModuleElement,         // element 10: module table with its detail window
};
// The kind of element e; NoScreenElement outside 0..25.
ElementKind KindOf(int element);

// Attribute bytes that each element's screen uses (0: no screen), by kind.
extern const std::array<uint8_t, ElementCount> ElementByteCount;
// Whether element e's bytes lie inside attributeBytes, so that its screen
// may open. Elements whose group base reaches past the table behave like
// elements without a screen.
bool ElementInRange(int element);
// The k-th attribute byte of element e (k below its byte count), or 0 when
// it lies outside.
uint8_t ElementColour(int element, int k);
// Its address, or null when the element's bytes lie outside.
uint8_t* ElementBytes(int element);
