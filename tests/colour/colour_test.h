// Fixture for the colour table and the preview: a scripted colour display
// filled with the letters pattern, no mouse, no element open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colour/colour_table.h"
#include "colour/live_preview.h"
#include "input/event_reader.h"
#include "input/key_codes.h"
#include "screen/screen_model.h"
#include "support/dos_keys.h"
#include "support/scripted_test.h"

class ColourTest : public ScriptedTest {
protected:
    ColourTest() {
        InitVideo();
        FillPattern();
    }

    int Pick(const std::string& keys, int start, const char* title = "Title", const char* subtitle = "") {
        return RunScreen([&] { return PickColour(title, subtitle, start); }, keys);
    }

    // Opens the table and leaves it open where the keys run out, to look
    // at it. Its copy of the screen goes to the slot file, so that the
    // table left open holds no memory block.
    void OpenTable(const std::string& keys, int start, const char* title = "Title", const char* subtitle = "") {
        machine.faults.allocations = 0;
        EXPECT_EQ(Pick(keys, start, title, subtitle), StillWaiting);
    }
};
