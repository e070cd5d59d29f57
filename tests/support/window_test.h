// Fixture for the screens that open a window over the main screen: video
// memory with the grid pattern under the window, the menu bar's colours, and a
// catalogue of short texts that are easy to find on the screen.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "input/key_codes.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"
#include "support/dos_keys.h"
#include "support/scripted_test.h"
#include "support/tex_builder.h"

class WindowTest : public ScriptedTest {
protected:
    using Texts = std::vector<TexText>;

    explicit WindowTest(const Texts& texts = DefaultTexts()) {
        WriteWholeFile("t.TEX", ShortTex(texts));
        CatalogueFileName = "t.TEX";
        LoadTextCatalogue();
        InitVideo();
        SetUiColours(0x70, 0x0E, 0x0E);
        SetBottomLineColour(0x4F);
        FillPattern(Pattern::Grid);
        std::memcpy(before, machine.video, sizeof before);
        blocksAtStart = machine.blocksInUse;
    }
    ~WindowTest() override { UnloadTextCatalogue(); }

    static Texts DefaultTexts() {
        return {{1, "Title"},        {2, "Elements"},    {3, "Settings"}, {4, "Key line"},  {5, "Exit"},
                {9, "Bottom"},       {190, "Save"},      {191, "Leave"},  {192, "[ ]a"},    {193, "[ ]b"},
                {194, "[ ]c"},       {195, "[ ]d"},      {196, "[ ]e"},   {197, "[ ]f"},    {200, "[   ]N1"},
                {201, "[   ]N2"},    {202, "[    ]S1"},  {203, "YES"},    {204, "NO "},     {205, "YyNn"},
                {206, "[    ]S2"},   {207, "Not saved"}, {208, "Copy:"},  {209, "Changed"}, {210, "Unread:"},
                {211, "Never read"}, {212, "Gone"}};
    }

    bool ScreenAsBefore() const { return std::memcmp(before, machine.video, sizeof before) == 0; }

    // The cell attributes from column to column + width - 1 on a row are all one value.
    void ExpectRun(int column, int row, int width, uint8_t attribute) const {
        for (int c = column; c < column + width; ++c) EXPECT_EQ(AttrAt(c, row), attribute) << c << "," << row;
    }

    // Refuses memory blocks and file creation, so no screen can be saved.
    void RefuseScreenSaves() {
        machine.faults.allocations = 0;
        machine.faults.creations = 0;
    }

    uint8_t before[4000];
    int blocksAtStart = 0;  // the catalogue's
};
