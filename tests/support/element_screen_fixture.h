// Fixture for the element screens: a scripted colour display with a pattern
// under the screen, a catalogue in which text n reads "#n", a scheme whose
// element bytes are 0x41 + k (byte k of every element), numbered element
// names, and one runner for any screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "colour/live_preview.h"
#include "input/event_reader.h"
#include "input/key_codes.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "scheme/layout_block.h"
#include "screen/screen_model.h"
#include "support/dos_keys.h"
#include "support/program_state.h"
#include "support/scripted_test.h"
#include "support/tex_builder.h"

constexpr uint8_t Menu = 0x70, Bar = 0x0E;

// Byte k of every element's group before the screen runs.
constexpr uint8_t Stored(int k) { return uint8_t(0x41 + k); }

inline std::string TextOf(int number) { return "#" + std::to_string(number); }

class ElementScreenTest : public ScriptedTest {
protected:
    ElementScreenTest() { Reset(); }
    ~ElementScreenTest() override { UnloadTextCatalogue(); }

    // The program state as the element list leaves it for a screen, with
    // the catalogue of the test's texts.
    void Reset() {
        ResetProgramState();
        machine.faults = {};
        LoadTexts();
        InitVideo();
        SetUiColours(0x70, 0x0E, 0x0E);
        SetBottomLineColour(0x4F);
        SetBuiltInGroupBases();
        BuildDefaultLayout();
        for (int e = 0; e < ElementCount; ++e)
            for (int k = 0; k < ElementByteCount[e]; ++k) ElementBytes(e)[k] = Stored(k);
        for (int e = 0; e < ElementNameSlots; ++e) std::snprintf(ElementNames[e], ElementNameSize, "Name %02d", e);
        FillPattern();
        std::memcpy(before, machine.video, sizeof before);
        schemeBefore = Scheme;
    }

    // Runs the screen of element with the keys; StillWaiting when they run
    // out with the screen still open.
    int Run(const std::function<int()>& screen, int element, const std::string& keys) {
        CurrentElement = element;
        return RunScreen(screen, keys);
    }

    bool ScreenAsBefore() const { return std::memcmp(before, machine.video, sizeof before) == 0; }
    bool SchemeAsBefore() const { return std::memcmp(&schemeBefore, &Scheme, sizeof Scheme) == 0; }
    uint8_t Group(int element, int k) const { return ElementColour(element, k); }

    // Every attribute of the rectangle is one value.
    void ExpectBox(int column, int row, int height, int width, uint8_t attribute) const {
        for (int r = row; r < row + height; ++r)
            for (int c = column; c < column + width; ++c) EXPECT_EQ(AttrAt(c, r), attribute) << c << "," << r;
    }

    // The row of the bar: columns 5 to 28 in the bar colour.
    int BarRow() const {
        for (int row = 9; row <= 24; ++row)
            if (AttrAt(5, row) == Bar && AttrAt(28, row) == Bar) return row;
        return 0;
    }

    // The cells of a rectangle, characters and attributes.
    std::vector<uint8_t> Area(int column, int row, int height, int width) const {
        std::vector<uint8_t> cells;
        for (int r = row; r < row + height; ++r)
            for (int c = column; c < column + width; ++c) {
                cells.push_back(CharAt(c, r));
                cells.push_back(AttrAt(c, r));
            }
        return cells;
    }
    // The standard sample window's columns and rows.
    std::vector<uint8_t> SampleArea() const { return Area(33, 6, 17, 46); }

    // The sample as a fresh opening draws it with group byte k set to value.
    std::vector<uint8_t> FreshSample(const std::function<int()>& screen, int element, int k, uint8_t value) {
        Reset();
        ElementBytes(element)[k] = value;
        EXPECT_EQ(Run(screen, element, ""), StillWaiting);
        return SampleArea();
    }

    // Replaces the catalogue by one with these texts over the "#n" ones;
    // Reset keeps them.
    void UseTexts(const std::vector<TexText>& texts) {
        overrides = texts;
        UnloadTextCatalogue();
        LoadTexts();
    }

    // Loads the "#n" texts with the overrides over them.
    void LoadTexts() {
        std::vector<TexText> texts;
        for (int n = 1; n <= 210; ++n) {
            std::string text = TextOf(n);
            for (const TexText& o : overrides)
                if (o.number == n) text = o.text;
            texts.push_back({uint16_t(n), text});
        }
        WriteWholeFile("t.TEX", ShortTex(texts));
        CatalogueFileName = "t.TEX";
        LoadTextCatalogue();
    }

    std::vector<TexText> overrides;
    uint8_t before[4000];
    ColourScheme schemeBefore;
};
