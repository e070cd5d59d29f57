// The layout block: built-in records and the refresh of their colours.
#include "scheme/layout_block.h"

#include <cstring>

#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"

// Records refer to these by index and the block stores the resulting byte, so a change here
// reaches the block only through BuildDefaultLayout or RefreshLayoutColours.
uint8_t StatementColours[10] = {0x70, 0x07, 0x0F, 0x07, 0x0F, 0x70, 0x07, 0x07, 0x70, 0x07};
uint16_t LayoutColumnWidth = 8;

namespace {

constexpr uint8_t BuiltInColumnWidth = 8;

// A column record with its colour as an index into StatementColours.
// Columns that depend on the kind-6 width are computed, not listed.
struct Record {
    uint16_t column;
    uint8_t width, extent, kind, colour;
};

// Slots from count on stay zero in the built-in block, since only the first count records are
// written. A wideSlot needs two more records behind it, because PlaceWideColumns fills slots
// wideSlot + 1 and wideSlot + 2.
struct ColumnTable {
    int count;
    Record records[RecordSlots];
    int wideSlot;  // slot of the kind-6 record, -1 when there is none
};

// Colour indexes of colourList; -1 keeps the fixed value beside it.
struct ListEntry {
    int colour;
    uint8_t fixed;
};
// The first 12 of the list's 20 bytes; the other 8 take the ColourListFill colour. With the
// initial colours, entry 4 (index 2) gives 0x0F, while entry 6 keeps 0x20.
const ListEntry ColourListHead[12] = {{9, 0},     {9, 0},     {0, 0},     {9, 0}, {2, 0}, {4, 0},
                                      {-1, 0x20}, {-1, 0x40}, {-1, 0x1E}, {5, 0}, {0, 0}, {8, 0}};
constexpr int ColourListFill = 1;

// The fields before colourListValue.
const uint8_t HeaderBytes[ColourListValueAt] = {0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xB0, 0x19, 0x00,
                                                0x50, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x18, 0x00};
const uint8_t StatementRecordBytes[8] = {0, 2, 0, 8, 0, 0, 0, 0};

const Record StatementRecords[RecordSlots] = {
    {12, 26, 26, 3, 1}, {12, 26, 24, 3, 6},  {12, 66, 120, 3, 3}, {12, 18, 18, 3, 6},
    {12, 0, 0, 3, 9},   {12, 66, 120, 3, 1}, {12, 66, 120, 3, 1}, {12, 26, 26, 3, 1},
};

// The zero columns of the kind-5 and kind-7 records are placeholders. At width 8 the kind-6 record
// at 56 puts them at 56 + 8 + 1 = 65 and 65 + 30 + 1 = 96.
constexpr ColumnTable WideTable = {8,
                                   {{6, 5, 0, 0, 7},
                                    {0, 5, 0, 1, 7},
                                    {12, 5, 0, 2, 7},
                                    {18, 26, 26, 3, 1},
                                    {45, 10, 10, 4, 1},
                                    {56, 0, 0, 6, 1},
                                    {0, 30, 30, 5, 1},
                                    {0, 1, 0, 7, 9}},
                                   5};

constexpr ColumnTable ColumnTables[ColumnTableCount] = {
    {5, {{2, 5, 0, 0, 7}, {12, 26, 26, 3, 1}, {39, 10, 10, 4, 1}, {50, 30, 30, 5, 1}, {81, 1, 0, 7, 9}}, -1},
    {7,
     {{0, 5, 0, 0, 7},
      {6, 5, 0, 2, 7},
      {12, 26, 26, 3, 1},
      {39, 10, 10, 4, 1},
      {50, 0, 0, 6, 1},
      {0, 30, 30, 5, 1},
      {0, 1, 0, 7, 9}},
     4},
    {6,
     {{6, 5, 0, 0, 7}, {0, 5, 0, 1, 7}, {12, 26, 26, 3, 1}, {39, 10, 10, 4, 1}, {50, 30, 30, 5, 1}, {81, 1, 0, 7, 9}},
     -1},
    WideTable,
    {7,
     {{6, 5, 0, 0, 7},
      {0, 5, 0, 1, 7},
      {12, 5, 0, 2, 7},
      {18, 26, 26, 3, 1},
      {45, 10, 10, 4, 1},
      {56, 30, 30, 5, 1},
      {87, 1, 0, 7, 9}},
     -1},
    WideTable,
};

// LayoutColumnWidthAt has table index 1 and slot 4 written out, so moving that record here would
// make it point at another record's width.
static_assert(ColumnTables[1].wideSlot == 4, "LayoutColumnWidthAt names table 2's kind-6 record");

// Heading numbers by kind (kinds 5 and 6 are not in numeric order).
const uint16_t Headings[8] = {27000, 27001, 27002, 27003, 27004, 27006, 27005, 27007};

uint8_t* SlotAt(int table, int slot) { return Scheme.LayoutBlock + ColumnSlotAt(table, slot); }

void PutRecord(uint8_t* at, const Record& record) {
    PutWord(at, record.column);
    at[2] = record.width;
    at[3] = record.extent;
    at[4] = record.kind;
    at[5] = StatementColours[record.colour];
}

void FillColourList() {
    uint8_t* list = Scheme.LayoutBlock + ColourListAt;
    PutWord(Scheme.LayoutBlock + ColourListValueAt, 10);
    // The fill comes first so that the loop can overwrite the head and leave the tail.
    std::memset(list, StatementColours[ColourListFill], ColourListSize);
    for (int i = 0; i < 12; ++i) {
        const ListEntry& entry = ColourListHead[i];
        list[i] = entry.colour < 0 ? entry.fixed : StatementColours[entry.colour];
    }
}

// The kind-6 record takes the column width; the two after it start one
// column past the end of the record before them. Sums wrap at 16 bits.
void PlaceWideColumns(uint8_t width) {
    for (int t = 0; t < ColumnTableCount; ++t) {
        int slot = ColumnTables[t].wideSlot;
        if (slot < 0) continue;
        uint8_t* wide = SlotAt(t, slot);
        uint8_t* next = SlotAt(t, slot + 1);
        uint8_t* last = SlotAt(t, slot + 2);
        wide[RecordWidthAt] = width;
        // The kind-6 column is read back from the block, so a loaded position counts. next must be
        // placed before last, whose sum uses it. In table index 1 at width 250: 50 + 250 + 1 =
        // 301, then 301 + 30 + 1 = 332.
        PutWord(next, uint16_t(GetWord(wide) + width + 1));
        PutWord(last, uint16_t(GetWord(next) + next[RecordWidthAt] + 1));
    }
}

}  // namespace

void BuildDefaultLayout() {
    uint8_t* block = Scheme.LayoutBlock;
    // Zeroing first gives unused record and heading slots and the reserved tail a defined value.
    std::memset(block, 0, LayoutBlockSize);
    std::memcpy(block, HeaderBytes, sizeof HeaderBytes);
    FillColourList();
    for (int i = 0; i < RecordSlots; ++i) PutRecord(block + StatementRecordAt(i), StatementRecords[i]);
    std::memcpy(block + StatementRecordBytesAt, StatementRecordBytes, sizeof StatementRecordBytes);
    for (int t = 0; t < ColumnTableCount; ++t) {
        const ColumnTable& table = ColumnTables[t];
        PutWord(block + ColumnTableAt(t), uint16_t(table.count));
        for (int i = 0; i < table.count; ++i) {
            PutRecord(SlotAt(t, i), table.records[i]);
            PutWord(block + ColumnHeadingAt(t, i), Headings[table.records[i].kind]);
        }
    }
    // Has to follow the loop, which has just written the placeholder columns and zero widths that
    // this replaces.
    PlaceWideColumns(BuiltInColumnWidth);
}

// Takes colour indexes from the built-in tables, not from the block, and changes just the
// attribute bytes, the colour list with its value word, and the kind-6 placement. Other columns,
// widths and headings keep what a loaded file gave them.
void RefreshLayoutColours() {
    FillColourList();
    uint8_t* block = Scheme.LayoutBlock;
    for (int i = 0; i < RecordSlots; ++i)
        block[StatementRecordAt(i) + RecordAttributeAt] = StatementColours[StatementRecords[i].colour];
    for (int t = 0; t < ColumnTableCount; ++t)
        for (int i = 0; i < ColumnTables[t].count; ++i)
            SlotAt(t, i)[RecordAttributeAt] = StatementColours[ColumnTables[t].records[i].colour];
    // The cast keeps the low byte, so 0..250 passes unchanged.
    PlaceWideColumns(uint8_t(LayoutColumnWidth));
}
