// The console screen buffer the console machine runs in: 80 x 25, shown in
// place of the user's while the program runs, written a rectangle of
// cells at a time, and given back with the user's buffer shown again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/damage.h"

class ConsoleScreen {
public:
    // Makes the buffer beside the user's (userBuffer) at 80 x 25; false
    // when it cannot be made. Open shows nothing yet: Show does.
    bool Open(void* userBuffer);
    void Show();
    // The user's buffer is shown again, with video below what it held
    // where keepImage; ours is closed.
    void Close(const uint8_t* video, bool keepImage);

    // The cells of rect written at their place, in one call; false when it
    // failed.
    bool Write(const uint8_t* video, const CellRect& rect);
    // Whether the window shows all 80 x 25 cells (true when that cannot be
    // told); rows and columns: the window's size.
    bool WindowLargeEnough(int* rows, int* columns);
    // The notice alone in the window, the cursor hidden.
    void ShowNotice(const std::string& notice);
    // The cursor at (row, column); hidden when off the 80 x 25 image.
    void PlaceCursor(int row, int column);

private:
    void* user = nullptr;
    void* own = nullptr;
};
