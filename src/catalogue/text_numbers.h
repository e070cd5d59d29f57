// The texts the program shows, by number, with the room that each place on
// the screen gives them. A text shown in several places stands in a line for
// each, so it has to fit the smallest; a text that fits its room shows
// whole, and a centred one stays centred over its window. A new place
// names its room below and draws with that name.
#pragma once

#include <cstdint>

#include "catalogue/text_lookup.h"

struct TextUse {
    TextNumber first, last;  // every number from first to last
    uint8_t cells;           // the room of each, in cells; NotShown for none
    const char* use;
};

constexpr uint8_t NotShown = 0;

// The rooms of the places, which the drawing sites take from here. Each
// reaches the inner edge of its window's frame (or the screen's edge)
// unless its comment says where else it is cut.
constexpr uint8_t TitleRoom = 59;        // row 1 from column 22
constexpr uint8_t MenuBarRoom = 18;      // items 1 to 3: their bar after its first cell
constexpr uint8_t LastMenuBarRoom = 17;  // item 4: its bar after its first cell
constexpr uint8_t BottomLineRoom = 80;
// Text 208 leaves room for a space and a recovery copy's name after it.
constexpr uint8_t RecoveryNoticeRoom = BottomLineRoom - 22;
// Texts 207 and 210 leave room for a space and the system's words for a
// cause after them.
constexpr uint8_t CauseNoticeRoom = BottomLineRoom - 40;
// A label of an element menu line, and a name in the element list: column
// 6 up to the frame.
constexpr uint8_t MenuLabelRoom = 23;
// A colour label is also the colour table's subtitle, which the table
// centres over the 22 cells inside its frame.
constexpr uint8_t ColourLabelRoom = 22;
constexpr uint8_t SampleHeaderRoom = 44;      // the header row, columns 34 to 77
constexpr uint8_t ModuleHeaderRoom = 27;      // text 100 at column 51 of the header row
constexpr uint8_t ModuleRowRoom = 43;         // from column 35
constexpr uint8_t ModuleLabelRoom = 15;       // from column 35, cut before the table's "│" at 50
constexpr uint8_t ModuleTypeRoom = 25;        // from column 53
constexpr uint8_t DetailHeaderRoom = 41;      // detail window, from column 36
constexpr uint8_t DetailLeftRoom = 6;         // detail window, cut before its divider at 42
constexpr uint8_t DetailRightRoom = 33;       // detail window, from column 44
constexpr uint8_t SemicolonTextRoom = 16;     // after ";" from column 49, cut at its region's end (64)
constexpr uint8_t NetworkHeadingRoom = 5;     // statement list, cut one cell before the next heading
constexpr uint8_t StatementHeadingRoom = 19;  // from column 48, cut one cell before text 163
constexpr uint8_t OperationRoom = 7;          // from column 48, cut one cell before the operand
constexpr uint8_t OperandRoom = 11;           // from column 56, cut one cell before the comment
constexpr uint8_t CommentColumnRoom = 10;     // from column 68
constexpr uint8_t OperandLabelRoom = 7;       // ladder rows 10 and 13, cut at its region's end
// Ladder row 16: text 110 at column 35 up to the wire at 43, text 104 at
// column 70 up to the frame.
constexpr uint8_t WireRowLabelRoom = 8;
constexpr uint8_t NetworkTitleRoom = 24;  // from column 45, cut at its region's end (68)
constexpr uint8_t CommentBoxRoom = 31;    // inside the comment box from column 45
constexpr uint8_t JumpMarkRoom = 5;       // sequence chart, cut before the branch line at 54
constexpr uint8_t JumpLabelRoom = 17;     // sequence chart, from column 61
constexpr uint8_t SampleLineRoom = 40;    // three-colour sample, centred over columns 36 to 75
constexpr uint8_t CaptionRoom = 38;       // online captions, centred in their window
constexpr uint8_t ExitDialogRoom = 23;
constexpr uint8_t KeyLineLabelRoom = 29;
constexpr uint8_t SettingsLabelRoom = 25;

inline constexpr TextUse TextUses[] = {
    {1, 1, TitleRoom, "title line, row 1 from column 22"},
    {2, 4, MenuBarRoom, "main menu bar, items 1 to 3"},
    {5, 5, LastMenuBarRoom, "main menu bar, item 4"},
    {7, 8, MenuLabelRoom, "back lines of the element menus"},
    {9, 9, BottomLineRoom, "bottom line"},
    {10, 12, ColourLabelRoom, "three-colour and module detail colour labels"},
    {13, 15, SampleLineRoom, "three-colour sample lines, centred over 40 columns"},
    {30, 33, ColourLabelRoom, "desktop frame colour labels"},
    {34, 37, ColourLabelRoom, "colour labels of the sample screens"},
    {35, 36, SemicolonTextRoom, "statement list texts after \";\""},
    {38, 40, CaptionRoom, "online captions, centred in the caption window"},
    {40, 40, ColourLabelRoom, "online detail colour table subtitle"},
    {41, 41, ColourLabelRoom, "online detail screen: menu and colour table title"},
    {42, 44, ColourLabelRoom, "online detail colour labels"},
    {45, 45, MenuLabelRoom, "online detail menu label"},
    {45, 48, CaptionRoom, "online detail captions, centred over their window"},
    {50, 79, MenuLabelRoom, "element names: element list, menu and colour table titles"},
    {51, 51, ColourLabelRoom, "header colour label of the sample screens"},
    {57, 57, ColourLabelRoom, "online colour label"},
    {59, 59, ColourLabelRoom, "online colour label"},
    {62, 62, ColourLabelRoom, "online colour label"},
    {64, 64, ColourLabelRoom, "online colour label"},
    {75, 75, ColourLabelRoom, "online colour label"},
    {58, 58, MenuLabelRoom, "online sub-screen line"},
    {100, 100, ModuleHeaderRoom, "module table header"},
    {101, 101, ModuleRowRoom, "module table column heading"},
    {102, 102, ModuleLabelRoom, "module table row label"},
    {102, 102, DetailHeaderRoom, "detail window header"},
    {103, 103, ModuleTypeRoom, "module type"},
    {104, 105, ModuleLabelRoom, "module table row labels"},
    {106, 107, ModuleRowRoom, "module table bottom rows"},
    {108, 109, DetailLeftRoom, "detail window, left cells"},
    {110, 112, DetailRightRoom, "detail window, right cells"},
    {104, 104, OperandLabelRoom, "ladder operand label"},
    {110, 110, OperandLabelRoom, "ladder operand label"},
    {104, 104, WireRowLabelRoom, "ladder operand label on row 16"},
    {110, 110, WireRowLabelRoom, "ladder operand label on row 16"},
    {113, 117, ColourLabelRoom, "module colour labels"},
    {118, 118, ColourLabelRoom, "module detail: menu line, menu and colour table title"},
    {130, 133, ColourLabelRoom, "ladder colour labels"},
    {134, 134, SampleHeaderRoom, "statement list and ladder header"},
    {135, 135, CommentBoxRoom, "comment box of the ladder and sequence chart"},
    {136, 136, NetworkTitleRoom, "title line of the ladder and sequence chart"},
    {150, 150, JumpLabelRoom, "sequence chart label beside the jump"},
    {150, 150, ColourLabelRoom, "sequence chart colour label"},
    {151, 151, SampleHeaderRoom, "sequence chart header"},
    {152, 152, ColourLabelRoom, "sequence chart colour label"},
    {153, 153, JumpMarkRoom, "sequence chart jump mark"},
    {160, 161, NetworkHeadingRoom, "statement list headings: network, line"},
    {162, 162, StatementHeadingRoom, "statement list heading: statement"},
    {163, 163, CommentColumnRoom, "statement list heading: comment"},
    {164, 164, OperationRoom, "statement list operation"},
    {165, 165, OperandRoom, "statement list operand"},
    {166, 166, CommentColumnRoom, "statement list comment"},
    {167, 167, OperationRoom, "statement list operation"},
    {168, 168, OperandRoom, "statement list operand"},
    {169, 169, CommentColumnRoom, "statement list comment"},
    {170, 171, ColourLabelRoom, "statement list colour labels"},
    {190, 191, ExitDialogRoom, "exit dialog"},
    {192, 197, KeyLineLabelRoom, "key line screen labels"},
    {200, 202, SettingsLabelRoom, "settings screen labels"},
    {203, 204, 1, "switch on and off, inside \"[ ]\""},
    {205, 205, NotShown, "characters that set a switch"},
    {206, 206, SettingsLabelRoom, "settings screen label"},
    {207, 207, CauseNoticeRoom, "bottom line after a failed save, the cause after it"},
    {208, 208, RecoveryNoticeRoom, "bottom line at start, the recovery copy's name after it"},
    {209, 209, BottomLineRoom, "bottom line after a save held for a file changed on disk"},
    {210, 210, CauseNoticeRoom, "bottom line at start for a scheme file that cannot be read, the cause after it"},
    {211, 211, BottomLineRoom, "bottom line after a save held for a file never read"},
};
