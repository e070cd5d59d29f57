#include "platform/console/console_frame.h"

#include <cstring>

#include "platform/code_page_437.h"

void ConsoleCells(const uint8_t* video, const CellRect& rect, ConsoleCell* cells) {
    for (int row = rect.top; row <= rect.bottom; ++row)
        for (int column = rect.left; column <= rect.right; ++column) {
            const uint8_t* cell = video + (row * ConsoleColumns + column) * 2;
            *cells++ = {char16_t(Cp437ToUnicode(cell[0])), ConsoleAttribute(cell[1])};
        }
}

bool FrameDiff::Changed(const uint8_t* video, CellRect* rect) const {
    CellRect changed{ConsoleRows, ConsoleColumns, -1, -1};
    if (!valid) {
        changed = {0, 0, ConsoleRows - 1, ConsoleColumns - 1};
    } else {
        for (int row = 0; row < ConsoleRows; ++row)
            for (int column = 0; column < ConsoleColumns; ++column) {
                int at = (row * ConsoleColumns + column) * 2;
                if (shown[at] == video[at] && shown[at + 1] == video[at + 1]) continue;
                if (row < changed.top) changed.top = row;
                if (row > changed.bottom) changed.bottom = row;
                if (column < changed.left) changed.left = column;
                if (column > changed.right) changed.right = column;
            }
        if (changed.bottom < 0) return false;
    }
    *rect = changed;
    return true;
}

void FrameDiff::Shown(const uint8_t* video) {
    valid = true;
    std::memcpy(shown, video, sizeof shown);
}
