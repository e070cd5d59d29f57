// Fixture for the colour table and the preview: a scripted colour display
// filled with a pattern, no mouse, no element open.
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

// The pattern's attribute: no test paints it.
constexpr uint8_t PatternColour = 0x5A;
// What PickColour gives back while it still waits for input.
constexpr int StillOpen = 1000;

class ColourTest : public ScriptedTest {
protected:
    ColourTest() {
        InitVideo();
        PendingKey = 0;
        MousePresent = 0;
        CurrentElement = -1;
        CurrentItem = 0;
        FillPattern();
    }

    // Every character different along a row; one attribute everywhere.
    void FillPattern() {
        for (int i = 0; i < ScreenCells; ++i) {
            machine.video[2 * i] = uint8_t('a' + i % 26);
            machine.video[2 * i + 1] = PatternColour;
        }
    }

    int Pick(const std::string& keys, int start, const char* title = "Title", const char* subtitle = "") {
        if (!keys.empty()) machine.Keys(keys);
        try {
            return PickColour(title, subtitle, start);
        } catch (const ScriptExhausted&) {
            return StillOpen;
        }
    }

    // Opens the table and leaves it open where the keys run out, to look
    // at it. Its copy of the screen goes to the slot file, so that the
    // table left open holds no memory block.
    void OpenTable(const std::string& keys, int start, const char* title = "Title", const char* subtitle = "") {
        machine.faults.allocations = 0;
        EXPECT_EQ(Pick(keys, start, title, subtitle), StillOpen);
    }
};
