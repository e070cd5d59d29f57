/*
 * Turns a rectangle of video memory, two bytes a cell (character, then attribute), into a gapless
 * row-by-row array of console cells.
 */
#include "platform/console/console_frame.h"

#include "platform/code_page_437.h"

void ConsoleCells(const uint8_t* video, const CellRect& rect, ConsoleCell* cells) {
    for (int row = rect.top; row <= rect.bottom; ++row)
        for (int column = rect.left; column <= rect.right; ++column) {
            const uint8_t* cell = video + (row * ScreenColumns + column) * 2;
            *cells++ = {char16_t(Cp437ToUnicode(cell[0])), ConsoleAttribute(cell[1])};
        }
}
