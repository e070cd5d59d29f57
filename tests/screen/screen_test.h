// Fixture for the screen toolkit: the scripted video memory as DrawTarget
// and the drawing state at its start values.
#pragma once

#include <cstring>

#include "screen/screen_model.h"
#include "support/scripted_test.h"

class ScreenTest : public ScriptedTest {
protected:
    ScreenTest() {
        InitVideo();
        CurrentAttribute = 0x07;
        NormalColour = 0x07;
        HighlightColour = 0x0F;
        AccentColour = 0x70;
        BottomLineColour = 0x0F;
        TitleLineColour = 0x70;
    }

    // Every cell different: character from the column, attribute from the row.
    void FillPattern() {
        for (int r = 1; r <= ScreenRows; ++r)
            for (int c = 1; c <= ScreenColumns; ++c) {
                machine.video[(r - 1) * 160 + (c - 1) * 2] = uint8_t(0x30 + c);
                machine.video[(r - 1) * 160 + (c - 1) * 2 + 1] = uint8_t(r);
            }
    }

    // Byte offset of the write position in the image.
    long WriteOffset() const { return long(reinterpret_cast<const uint8_t*>(WritePosition) - machine.video); }
};
