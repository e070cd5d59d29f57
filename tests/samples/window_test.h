// Fixture for the screens that open a window over the main screen: video
// memory with a pattern under the window, the menu bar's colours, and a
// catalogue of short texts that are easy to find on the screen.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "input/key_codes.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"
#include "support/dos_keys.h"
#include "support/scripted_test.h"

// Keys as the console delivers them.

// One expected cell: the character (0 for any) and the attribute.
struct ExpectedCell {
    int column, row;
    uint8_t character, attribute;
};

// A scripted machine that gives back, when it goes, the blocks that a
// screen stopped in the middle of its key loop still holds.
class BlockKeepingMachine : public InstalledScriptedMachine {
public:
    ~BlockKeepingMachine() override {
        for (void* block : open) Machine::FreeParagraphs(block);
    }
    void* AllocParagraphs(uint16_t paragraphs) override {
        void* block = ScriptedMachine::AllocParagraphs(paragraphs);
        if (block) open.insert(block);
        return block;
    }
    int FreeParagraphs(void* block) override {
        open.erase(block);
        return ScriptedMachine::FreeParagraphs(block);
    }

private:
    std::set<void*> open;
};

class WindowTest : public ScriptedTest {
protected:
    // Installed over the fixture's own machine; the cell helpers below read it.
    BlockKeepingMachine machine;

    uint8_t CharAt(int column, int row) const { return machine.video[(row - 1) * 160 + (column - 1) * 2]; }
    uint8_t AttrAt(int column, int row) const { return machine.video[(row - 1) * 160 + (column - 1) * 2 + 1]; }
    std::string TextAt(int column, int row, int length) const {
        std::string text;
        for (int i = 0; i < length; ++i) text += char(CharAt(column + i, row));
        return text;
    }

    using Texts = std::vector<std::pair<uint16_t, std::string>>;

    explicit WindowTest(const Texts& texts = DefaultTexts()) {
        WriteWholeFile("t.TEX", ShortCatalogue(texts));
        CatalogueFileName = "t.TEX";
        LoadTextCatalogue();
        InitVideo();
        SetUiColours(0x70, 0x0E, 0x0E);
        SetBottomLineColour(0x4F);
        Scheme = ColourScheme{};
        FillPattern();
        std::memcpy(before, machine.video, sizeof before);
        blocksAtStart = machine.blocksInUse;
    }
    ~WindowTest() override { UnloadTextCatalogue(); }

    static Texts DefaultTexts() {
        return {{1, "Title"},         {2, "Elements"},       {3, "Settings"},     {4, "Key line"},
                {5, "Exit"},          {9, "Bottom"},         {190, "Save"},       {191, "Leave"},
                {192, "[ ]a"},        {193, "[ ]b"},         {194, "[ ]c"},       {195, "[ ]d"},
                {196, "[ ]e"},        {197, "[ ]f"},         {200, "[   ]N1"},    {201, "[   ]N2"},
                {202, "[    ]S1"},     {203, "YES"},          {204, "NO "},        {205, "YyNn"},
                {206, "[    ]S2"},     {207, "Not saved"}};
    }

    // Every cell different: character from the column, attribute from the row.
    void FillPattern() {
        for (int r = 1; r <= ScreenRows; ++r)
            for (int c = 1; c <= ScreenColumns; ++c) {
                machine.video[(r - 1) * 160 + (c - 1) * 2] = uint8_t(0x30 + c);
                machine.video[(r - 1) * 160 + (c - 1) * 2 + 1] = uint8_t(r);
            }
    }

    bool ScreenAsBefore() const { return std::memcmp(before, machine.video, sizeof before) == 0; }

    void ExpectCells(const std::vector<ExpectedCell>& cells) const {
        for (const ExpectedCell& c : cells) {
            if (c.character) {
                EXPECT_EQ(CharAt(c.column, c.row), c.character) << c.column << "," << c.row;
            }
            EXPECT_EQ(AttrAt(c.column, c.row), c.attribute) << c.column << "," << c.row;
        }
    }

    // The cell attributes from column to column + width - 1 on a row are all one value.
    void ExpectRun(int column, int row, int width, uint8_t attribute) const {
        for (int c = column; c < column + width; ++c) EXPECT_EQ(AttrAt(c, row), attribute) << c << "," << row;
    }

    // Refuses memory blocks and file creation, so no screen can be saved.
    void RefuseScreenSaves() {
        machine.faults.allocations = 0;
        machine.faults.creations = 0;
    }

    static std::string ShortCatalogue(const Texts& texts) {
        std::string block, index;
        for (const auto& [number, text] : texts) {
            uint32_t offset = uint32_t(8 + block.size());
            index += char(number & 0xFF);
            index += char(number >> 8);
            for (int i = 0; i < 4; ++i) index += char(offset >> (8 * i));
            block += text + '\0';
        }
        std::string file;
        for (uint32_t v : {uint32_t(block.size()), uint32_t(index.size())})
            for (int i = 0; i < 4; ++i) file += char(v >> (8 * i));
        return file + block + index;
    }

    uint8_t before[4000];
    int blocksAtStart = 0;  // the catalogue's
};
