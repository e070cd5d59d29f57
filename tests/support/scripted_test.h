// Test fixture: a scripted machine installed for the test, working in a
// scratch directory of its own that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scripted_machine.h"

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

    // The cell at a 1-based column and row of the scripted video memory.
    uint8_t CharAt(int column, int row) const;
    uint8_t AttrAt(int column, int row) const;
    // The characters of one row from a column on, as a string.
    std::string TextAt(int column, int row, int length) const;
    // Every cell of the table, checked in turn.
    void ExpectCells(const std::vector<ExpectedCell>& cells) const;
    // The whole scripted video memory.
    std::vector<uint8_t> Video() const { return std::vector<uint8_t>(machine.video, machine.video + 4000); }

    InstalledScriptedMachine machine;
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
