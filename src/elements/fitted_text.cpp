/*
 * Copies text without its marker bytes into a local buffer, stopping at the cell limit, then
 * writes it in one call.
 */
#include "elements/fitted_text.h"

#include <cstdint>

#include "screen/screen_model.h"
#include "screen/writers.h"

namespace {

constexpr uint8_t MarkerEscape = 0x1B;
constexpr uint8_t MarkerField = 0x1C;

}  // namespace

void WriteFitted(int column, int row, const char* text, int cells) {
    char fitted[ScreenColumns + 1];
    // Keeps the terminator inside the buffer, which holds one byte more than a screen row.
    if (cells > ScreenColumns) cells = ScreenColumns;
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < cells; ++p) {
        uint8_t byte = uint8_t(*p);
        if (byte == MarkerEscape || byte == MarkerField) continue;
        fitted[n++] = *p;
    }
    fitted[n] = 0;
    WriteText(column, row, fitted);
}
