/*
 * Formats the notice with the width before the height, then cuts it to fit.
 */
#include "platform/too_small_notice.h"

#include <cstdio>

#include "platform/text_screen.h"

std::string TooSmallNotice(int rows, int columns) {
    char notice[96];
    std::snprintf(notice, sizeof notice, "The terminal is %d x %d; make it at least %d x %d.", columns, rows,
                  ScreenColumns, ScreenRows);
    std::string text = notice;
    // A negative width would turn into a huge size_t and skip the cut.
    if (columns < 0) columns = 0;
    if (text.size() > size_t(columns)) text.resize(size_t(columns));
    return text;
}
