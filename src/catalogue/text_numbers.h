// The texts the program shows, by number, with the room that each place on
// the screen gives them. A text shown in several places stands in a line for
// each, so it has to fit the smallest; a text that fits its room shows
// whole, and a centred one stays centred over its window.
#pragma once

#include <cstdint>

#include "catalogue/text_lookup.h"

struct TextUse {
    TextNumber first, last;  // every number from first to last
    uint8_t cells;           // the room of each, in cells; NotShown for none
    const char* use;
};

constexpr uint8_t NotShown = 0;
// A label of an element menu line: column 6 up to the frame.
constexpr uint8_t MenuLabelRoom = 23;
// A colour label is also the colour table's subtitle, which the table
// centres over the 22 cells inside its frame.
constexpr uint8_t ColourLabelRoom = 22;

inline constexpr TextUse TextUses[] = {
    {1, 1, 59, "title line, row 1 from column 22"},
    {2, 4, 18, "main menu bar, items 1 to 3"},
    {5, 5, 17, "main menu bar, item 4"},
    {7, 8, MenuLabelRoom, "back lines of the element menus"},
    {9, 9, 80, "bottom line"},
    {10, 12, ColourLabelRoom, "three-colour and module detail colour labels"},
    {13, 15, 40, "three-colour sample lines, centred over 40 columns"},
    {30, 33, ColourLabelRoom, "desktop frame colour labels"},
    {34, 37, ColourLabelRoom, "colour labels of the sample screens"},
    {35, 36, 16, "statement list texts after \";\""},
    {38, 40, 38, "online captions, centred in the caption window"},
    {40, 40, ColourLabelRoom, "online detail colour table subtitle"},
    {41, 41, ColourLabelRoom, "online detail screen: menu and colour table title"},
    {42, 44, ColourLabelRoom, "online detail colour labels"},
    {45, 45, MenuLabelRoom, "online detail menu label"},
    {45, 48, 38, "online detail captions, centred over their window"},
    {50, 79, MenuLabelRoom, "element names: element list, menu and colour table titles"},
    {51, 51, ColourLabelRoom, "header colour label of the sample screens"},
    {57, 57, ColourLabelRoom, "online colour label"},
    {59, 59, ColourLabelRoom, "online colour label"},
    {62, 62, ColourLabelRoom, "online colour label"},
    {64, 64, ColourLabelRoom, "online colour label"},
    {75, 75, ColourLabelRoom, "online colour label"},
    {58, 58, MenuLabelRoom, "online sub-screen line"},
    {100, 100, 27, "module table header"},
    {101, 101, 42, "module table column heading"},
    {102, 102, 15, "module table row label, detail window header"},
    {103, 103, 25, "module type"},
    {104, 105, 15, "module table row labels"},
    {106, 107, 42, "module table bottom rows"},
    {108, 109, 6, "detail window, left cells"},
    {110, 112, 33, "detail window, right cells"},
    {104, 104, 7, "ladder operand label"},
    {110, 110, 7, "ladder operand label"},
    {113, 117, ColourLabelRoom, "module colour labels"},
    {118, 118, ColourLabelRoom, "module detail: menu line, menu and colour table title"},
    {130, 133, ColourLabelRoom, "ladder colour labels"},
    {134, 134, 44, "statement list and ladder header"},
    {135, 135, 31, "comment box of the ladder and sequence chart"},
    {136, 136, 24, "title line of the ladder and sequence chart"},
    {150, 150, 17, "sequence chart label beside the jump"},
    {150, 150, ColourLabelRoom, "sequence chart colour label"},
    {151, 151, 44, "sequence chart header"},
    {152, 152, ColourLabelRoom, "sequence chart colour label"},
    {153, 153, 5, "sequence chart jump mark"},
    {160, 161, 5, "statement list headings: network, line"},
    {162, 162, 19, "statement list heading: statement"},
    {163, 163, 9, "statement list heading: comment"},
    {164, 164, 7, "statement list operation"},
    {165, 165, 11, "statement list operand"},
    {166, 166, 9, "statement list comment"},
    {167, 167, 7, "statement list operation"},
    {168, 168, 11, "statement list operand"},
    {169, 169, 9, "statement list comment"},
    {170, 171, ColourLabelRoom, "statement list colour labels"},
    {190, 191, 23, "exit dialog"},
    {192, 197, 29, "key line screen labels"},
    {200, 202, 25, "settings screen labels"},
    {203, 204, 1, "switch on and off, inside \"[ ]\""},
    {205, 205, NotShown, "characters that set a switch"},
    {206, 206, 25, "settings screen label"},
    {207, 207, 80, "bottom line after a failed save"},
    {208, 208, 58, "bottom line at start, the recovery copy's name after it"},
    {209, 209, 80, "bottom line after a save held for a file changed on disk"},
};
