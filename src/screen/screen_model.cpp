/*
 * Turns 1-based columns and rows into cell addresses in the image at DrawTarget, and keeps the
 * write position and colours that the writers share. InitVideo points DrawTarget and WritePosition
 * at video memory; while DrawTarget is null, CellInTarget and CellsInTarget give null and
 * StoreCell drops its store. Moves of the write position are unchecked, so the range test belongs
 * to each store.
 */
#include "screen/screen_model.h"

#include <cstdint>

ScreenImage* DrawTarget = nullptr;
ScreenCell* WritePosition = nullptr;
uint8_t CurrentAttribute = 0x07;
uint8_t NormalColour = 0x07;
uint8_t HighlightColour = 0x0F;
uint8_t AccentColour = 0x70;
uint8_t BottomLineColour = 0x0F;
uint8_t TitleLineColour = 0x70;
uint8_t ColourDisplay = 1;

namespace {

constexpr long RowBytes = ScreenColumns * long(sizeof(ScreenCell));
constexpr long ImageBytes = long(sizeof(ScreenImage));

// Addresses are worked out as plain numbers: the write position may stray
// outside the image (a long text runs on), and only stores are guarded.
long OffsetOf(const ScreenCell* at) {
    return long(reinterpret_cast<intptr_t>(at) - reinterpret_cast<intptr_t>(DrawTarget));
}

ScreenCell* AtOffset(long offset) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): see above
    return reinterpret_cast<ScreenCell*>(reinterpret_cast<intptr_t>(DrawTarget) + offset);
}

// Rounds down, also below zero, for a positive b. With RowBytes 160 the cell just before the
// image, offset -2, gives -1 and so row 0; plain division would give 0 and put it on row 1.
long FloorDivide(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

void UseVideoMemory(uint16_t segment) {
    DrawTarget = reinterpret_cast<ScreenImage*>(BiosVideoMemory(segment));
    WritePosition = DrawTarget->cells;
}

}  // namespace

void VideoBiosCall(const BiosRegisters& request, BiosRegisters& reply) {
    // The service works in place on one register block, so it gets a copy and request stays as it
    // was.
    reply = request;
    BiosVideoService(reply);
}

int InitVideo() {
    BiosRegisters request, reply;
    request.ah = 0x0F;
    VideoBiosCall(request, reply);
    uint8_t mode = reply.al;
    // Leaves before DrawTarget is touched, so it keeps its earlier value.
    if (mode <= 1) return 0;
    if (mode <= 3) {
        UseVideoMemory(0xB800);
        ColourDisplay = 1;
    } else {
        UseVideoMemory(0xB000);
        ColourDisplay = 0;
    }
    return 1;
}

void SetUiColours(uint8_t normal, uint8_t accent, uint8_t highlight) {
    // Without colour the arguments are ignored: accent becomes bright and highlight inverse.
    if (ColourDisplay) {
        NormalColour = normal;
        AccentColour = accent;
        HighlightColour = highlight;
    } else {
        NormalColour = 0x07;
        AccentColour = 0x0F;
        HighlightColour = 0x70;
    }
    CurrentAttribute = NormalColour;
}

void SetBottomLineColour(uint8_t attribute) { BottomLineColour = ColourDisplay ? attribute : 0x07; }

void UseNormalColour() { CurrentAttribute = NormalColour; }

void SetAttribute(uint8_t attribute) { CurrentAttribute = attribute; }

ScreenCell* CellAddress(int column, int row) {
    return AtOffset((long(row) - 1) * RowBytes + (long(column) - 1) * long(sizeof(ScreenCell)));
}

void SetMenuColours() { SetUiColours(MenuColour, BarColour, BarColour); }

void GotoCell(int column, int row) { WritePosition = CellAddress(column, row); }

void AdvanceCells(int n) { WritePosition = AtOffset(OffsetOf(WritePosition) + long(n) * long(sizeof(ScreenCell))); }

void RetreatCells(int n) { WritePosition = AtOffset(OffsetOf(WritePosition) - long(n) * long(sizeof(ScreenCell))); }

void PlaceCursor(int column, int row) {
    BiosRegisters request, reply;
    request.ah = 0x02;
    request.bh = 0;
    // The BIOS counts from 0, so row 26 goes out as 25, one below the last row.
    request.dh = uint8_t(row - 1);
    request.dl = uint8_t(column - 1);
    VideoBiosCall(request, reply);
}

void PlaceCursorAtWritePosition() {
    if (!DrawTarget) return;
    long d = OffsetOf(WritePosition);
    long row = FloorDivide(d, RowBytes) + 1;
    // The floored row keeps this remainder from going negative: offset -2 gives row 0, column 80.
    long column = (d - (row - 1) * RowBytes) / long(sizeof(ScreenCell)) + 1;
    PlaceCursor(int(column), int(row));
}

ScreenCell* CellInTarget(const ScreenCell* at) {
    if (!DrawTarget) return nullptr;
    long d = OffsetOf(at);
    // The last cell starts at byte 3998 of 4000; at 3999 its attribute would lie outside.
    if (d < 0 || d > ImageBytes - long(sizeof(ScreenCell))) return nullptr;
    return AtOffset(d);
}

ScreenCell* CellsInTarget(int column, int row, int count) {
    if (!DrawTarget || count < 1) return nullptr;
    long first = (long(row) - 1) * RowBytes + (long(column) - 1) * long(sizeof(ScreenCell));
    long last = first + (long(count) - 1) * long(sizeof(ScreenCell));
    // The cells are contiguous, so testing both ends covers those between.
    if (first < 0 || last > ImageBytes - long(sizeof(ScreenCell))) return nullptr;
    return AtOffset(first);
}

void StoreCell(ScreenCell* at, uint8_t character, uint8_t attribute) {
    if (ScreenCell* cell = CellInTarget(at)) {
        cell->character = character;
        cell->attribute = attribute;
    }
}

uint8_t CharacterAt(const ScreenCell* at) {
    const ScreenCell* cell = CellInTarget(at);
    return cell ? cell->character : 0;
}

int RowOf(const ScreenCell* at) { return int(FloorDivide(OffsetOf(at), RowBytes) + 1); }
