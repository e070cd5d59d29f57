// Test fixture: a scripted machine installed for the test, working in a
// scratch directory of its own that is removed afterwards, with the
// program's state at its start values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/faulty_machine.h"
#include "support/script_run.h"

// One cell as a test expects it; character -1 for "any".
struct ExpectedCell {
    int column, row;
    int character;
    uint8_t attribute;
};

class ScriptedTest : public ::testing::Test {
protected:
    ScriptedTest();
    ~ScriptedTest() override;

    // The cell at a 1-based column and row of the scripted video memory,
    // or of another 4000-byte image.
    uint8_t CharAt(int column, int row) const { return CharAt(machine.video, column, row); }
    uint8_t AttrAt(int column, int row) const { return AttrAt(machine.video, column, row); }
    static uint8_t CharAt(const uint8_t* image, int column, int row) { return image[CellOffset(column, row)]; }
    static uint8_t AttrAt(const uint8_t* image, int column, int row) { return image[CellOffset(column, row) + 1]; }
    // Byte offset of a cell's character in an image; its attribute follows.
    static int CellOffset(int column, int row) { return (row - 1) * 160 + (column - 1) * 2; }
    // The characters of a rectangle as their glyphs in UTF-8, one line per
    // row, the rows joined by newlines: cell expectations as pictures.
    std::string Rows(int column, int row, int width, int height = 1) const;
    // The screen byte of one glyph given in UTF-8 ("─" is C4).
    static uint8_t ByteOf(const char* glyph);
    // The characters of one row from a column on, as a string.
    std::string TextAt(int column, int row, int length) const;
    // Every cell of the table, checked in turn.
    void ExpectCells(const std::vector<ExpectedCell>& cells) const;
    // The whole scripted video memory.
    std::vector<uint8_t> Video() const { return std::vector<uint8_t>(machine.video, machine.video + 4000); }

    // The screen under a test, so that every cell drawn over shows.
    // Letters: 'a' to 'z' over and over along the screen, all in
    // PatternColour. Grid: character 0x30 + column, attribute the row, so
    // that every cell is different.
    enum class Pattern { Letters, Grid };
    static constexpr uint8_t PatternColour = 0x5A;
    void FillPattern(Pattern pattern = Pattern::Letters);
    // The Letters pattern's character at a cell.
    static uint8_t PatternAt(int column, int row) { return uint8_t('a' + ((row - 1) * 80 + column - 1) % 26); }

    // Runs a screen with the keys added to the script: its result, or
    // StillWaiting when the script ran out while it waited.
    int RunScreen(const std::function<int()>& screen, const std::string& keys = "");

    InstalledFaultyMachine machine;
    std::string scratch;  // the scratch directory, also the current one

private:
    std::string previous;
};

// Small file helpers for tests.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// A file of the build tree (catalogue, demo scheme, programs).
std::string BuildPath(const std::string& name);
std::string SourcePath(const std::string& name);
