// Fixture for the element list and the element menu: a scripted colour
// display, a scheme with distinct element colours, numbered element names
// and a screen filled with a pattern that shows every cell drawn over.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "colour/live_preview.h"
#include "elements/element_list.h"
#include "input/event_reader.h"
#include "input/key_codes.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "screen/screen_model.h"
#include "support/dos_keys.h"
#include "support/program_state.h"
#include "support/scripted_test.h"

// "Name 07" for element 7.
inline std::string NameOf(int element) {
    char name[16];
    std::snprintf(name, sizeof name, "Name %02d", element);
    return name;
}

constexpr uint8_t FrameColour = 0x1F;
constexpr uint8_t TitleColour = 0x4E;
constexpr uint8_t BottomColour = 0x2F;

class ElementTest : public ScriptedTest {
protected:
    ElementTest() { Start(); }

    // Video start-up and the state the main menu bar leaves behind.
    void Start() {
        ResetProgramState();
        InitVideo();
        SetBuiltInGroupBases();
        ElementBytes(0)[0] = FrameColour;
        ElementBytes(1)[0] = TitleColour;
        ElementBytes(2)[0] = BottomColour;
        TitleLineColour = TitleColour;
        SetBottomLineColour(BottomColour);
        for (int e = 0; e < ElementNameSlots; ++e) std::strcpy(ElementNames[e], NameOf(e).c_str());
        FillPattern();
    }

    int RunList(const std::string& keys) { return RunScreen(RunElementList, keys); }
};
