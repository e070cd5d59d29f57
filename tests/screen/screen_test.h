// Fixture for the screen toolkit: the scripted video memory as DrawTarget
// and the drawing state at its start values (ScriptedTest sets them).
#pragma once

#include <cstring>

#include "screen/screen_model.h"
#include "support/scripted_test.h"

class ScreenTest : public ScriptedTest {
protected:
    ScreenTest() { InitVideo(); }

    // Byte offset of the write position in the image.
    long WriteOffset() const { return long(reinterpret_cast<const uint8_t*>(WritePosition) - machine.video); }
};
