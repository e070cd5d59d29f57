// The 80 x 25 text screen image, the drawing state and the hardware cursor.
#pragma once

#include <cstdint>

#include "platform/bios.h"
#include "platform/text_screen.h"

struct ScreenCell {
    uint8_t character;
    uint8_t attribute;
};

struct ScreenImage {
    ScreenCell cells[ScreenCells];
};
static_assert(sizeof(ScreenImage) == VideoMemoryBytes);

extern ScreenImage* DrawTarget;
extern ScreenCell* WritePosition;
extern uint8_t CurrentAttribute;
extern uint8_t NormalColour;
extern uint8_t HighlightColour;
extern uint8_t AccentColour;
extern uint8_t BottomLineColour;
extern uint8_t TitleLineColour;
extern uint8_t ColourDisplay;

// Colours the program fixes for itself: labels and menu windows, and
// selection bars.
constexpr uint8_t MenuColour = 0x70;
constexpr uint8_t BarColour = 0x0E;

// 1 when the display is usable, 0 in a 40-column mode.
int InitVideo();
void SetUiColours(uint8_t normal, uint8_t accent, uint8_t highlight);
void SetBottomLineColour(uint8_t attribute);
// Menu windows and bars: normal MenuColour, accent and highlight BarColour.
void SetMenuColours();
void UseNormalColour();
void SetAttribute(uint8_t attribute);
void GotoCell(int column, int row);
void AdvanceCells(int n);
void RetreatCells(int n);
void PlaceCursor(int column, int row);
// The hardware cursor on the cell of WritePosition (row 26 hides it).
void PlaceCursorAtWritePosition();

// One call of the BIOS video service (0Fh get mode, 02h set cursor).
void VideoBiosCall(const BiosRegisters& request, BiosRegisters& reply);

// Stores one cell, dropping a store that would fall outside the DrawTarget.
void StoreCell(ScreenCell* at, uint8_t character, uint8_t attribute);
// The row (1-based) of a cell of the DrawTarget.
int RowOf(const ScreenCell* at);

// The address of a 1-based cell of the DrawTarget; it may lie outside the
// image, where only CellInTarget tells whether it may be used.
ScreenCell* CellAddress(int column, int row);
// The cell itself when it lies inside the DrawTarget, else null.
ScreenCell* CellInTarget(const ScreenCell* at);
// The first of count cells from a 1-based cell on (running on into the next
// rows, as addresses do) when all of them lie inside the DrawTarget, else
// null.
ScreenCell* CellsInTarget(int column, int row, int count);
// The character of a cell, 0 when the cell lies outside the DrawTarget.
uint8_t CharacterAt(const ScreenCell* at);
