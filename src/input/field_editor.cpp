// EditField: a fixed-width field of digits edited in place. The cursor is
// the WritePosition, so ReadKey shows it where the next digit goes.
#include "input/field_editor.h"

#include <algorithm>
#include <cstring>

#include "platform/text_bytes.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

int InsertMode = 0;

namespace {

constexpr int LeaveAtStart = 0x04;
constexpr int LeaveAtEnd = 0x08;
constexpr int StartAtLastChar = 0x10;

// What a key handler returns while the editing goes on; otherwise it
// returns the KeyCode that ends the editing.
constexpr int KeepEditing = -1;

// Attribute of the field by the colour selector (bits 6..9).
void SelectColour(int options) {
    switch ((options >> 6) & 0x0F) {
    case 1: CurrentAttribute = HighlightColour; break;
    case 2: CurrentAttribute = AccentColour; break;
    case 4:
    case 8: CurrentAttribute = NormalColour; break;
    default: break;
    }
}

void RemoveMarkers(char* buffer) {
    char* to = buffer;
    for (const char* from = buffer; *from; ++from)
        if (!IsMarkerByte(uint8_t(*from))) *to++ = *from;
    *to = 0;
}

struct Field {
    char* text;  // width cells and a zero byte
    int width;
    int cursor;  // cell of the cursor, 0..width-1
    int end;     // cell after the last character of the text
    bool last() const { return cursor == width - 1; }
};

// Draws the text and pads it with spaces; the WritePosition ends after the field.
void DrawField(Field& field) {
    int length = int(std::strlen(field.text));
    field.end = std::min(length, field.width);
    for (int i = 0; i < field.width; ++i) {
        if (i >= field.end) field.text[i] = ' ';
        PutChar(uint8_t(field.text[i]));
    }
    field.text[field.width] = 0;
}

void PlaceStartCursor(Field& field, int options) {
    int cell;
    if (options & StartAtLastChar) {
        cell = field.width - 1;
        while (cell > 0 && field.text[cell] == ' ') --cell;
    } else {
        cell = 0;
        while (cell < field.width && field.text[cell] == ' ') ++cell;
        if (cell == field.width) cell = 0;
    }
    field.cursor = cell;
    RetreatCells(field.width - cell);
}

// Moves the cells after the cursor one place left, blanks the last cell and redraws.
void CloseUp(Field& field) {
    std::memmove(field.text + field.cursor, field.text + field.cursor + 1, field.width - 1 - field.cursor);
    field.text[field.width - 1] = ' ';
    PutTextInPlace(field.text + field.cursor);
}

// Moves the cells from the cursor one place right (the last one is lost),
// blanks the cursor cell and redraws.
void OpenUp(Field& field) {
    std::memmove(field.text + field.cursor + 1, field.text + field.cursor, field.width - 1 - field.cursor);
    field.text[field.cursor] = ' ';
    PutTextInPlace(field.text + field.cursor);
    field.end = std::min(field.end + 1, field.width);
}

int TypeDigit(Field& field, KeyCode digit, int options) {
    if (InsertMode) OpenUp(field);
    field.text[field.cursor] = char(digit);
    PutChar(uint8_t(digit));
    field.end = std::max(field.end, field.cursor + 1);
    if (!field.last()) {
        ++field.cursor;
        return KeepEditing;
    }
    if (options & LeaveAtEnd) return KeyTab;
    RetreatCells(1);
    return KeepEditing;
}

int MoveLeft(Field& field, int options) {
    if (field.cursor == 0) return (options & LeaveAtStart) ? KeyLeft : KeepEditing;
    --field.cursor;
    RetreatCells(1);
    return KeepEditing;
}

int MoveRight(Field& field, int options) {
    if (field.last() || field.cursor >= field.end) return (options & LeaveAtEnd) ? KeyRight : KeepEditing;
    ++field.cursor;
    AdvanceCells(1);
    return KeepEditing;
}

int Backspace(Field& field, int options) {
    if (field.cursor == 0) return (options & LeaveAtStart) ? KeyBackspace : KeepEditing;
    --field.cursor;
    RetreatCells(1);
    field.end = std::max(field.end - 1, 0);
    CloseUp(field);
    return KeepEditing;
}

void Delete(Field& field) {
    if (field.cursor < field.end) --field.end;
    CloseUp(field);
}

int HandleKey(Field& field, KeyCode key, int options) {
    if (key >= '0' && key <= '9') return TypeDigit(field, key, options);
    switch (key) {
    case KeyLeft: return MoveLeft(field, options);
    case KeyRight: return MoveRight(field, options);
    case KeyBackspace: return Backspace(field, options);
    case KeyIns: InsertMode = !InsertMode; return KeepEditing;
    case KeyDel: Delete(field); return KeepEditing;
    default: return key;  // every other key, 0 included, ends the editing
    }
}

void TrimTrailingSpaces(Field& field) {
    for (int i = field.width - 1; i >= 0 && field.text[i] == ' '; --i) field.text[i] = 0;
}

}  // namespace

KeyCode EditField(char* buffer, int width, int options) {
    if (width <= 0) return KeyNone;
    InsertMode = 0;
    RemoveMarkers(buffer);
    uint8_t saved = CurrentAttribute;
    SelectColour(options);

    Field field{buffer, width, 0, 0};
    DrawField(field);
    PlaceStartCursor(field, options);
    int ended;
    do ended = HandleKey(field, ReadKey(), options);
    while (ended == KeepEditing);

    TrimTrailingSpaces(field);
    CurrentAttribute = saved;
    return KeyCode(ended);
}

KeyCode EditFieldAt(int column, int row, char* buffer, int width, int options) {
    GotoCell(column, row);
    return EditField(buffer, width, options);
}
