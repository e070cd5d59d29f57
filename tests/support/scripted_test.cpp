/*
 * Gives each test its own directory and start state, and the means to run a screen and read the
 * video memory. The constructor enters the scratch directory before ResetProgramState, so relative
 * file names already resolve there; the destructor goes back before deleting it. RunScreen queues
 * keys and hands the screen to RunScript, after which the cell helpers read what was drawn.
 */
#include "support/scripted_test.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/code_page_437.h"
#include "support/program_state.h"

ScriptedTest::ScriptedTest() {
    previous = std::filesystem::current_path().string();
    // A writable array, because mkdtemp replaces the X's in place and returns the same buffer.
    char pattern[] = "/tmp/hkf-test-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    scratch = made;
    std::filesystem::current_path(scratch);
    ResetProgramState();
}

ScriptedTest::~ScriptedTest() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(scratch, ignored);
}

std::string ScriptedTest::Rows(int column, int row, int width, int height) const {
    std::string text;
    for (int r = row; r < row + height; ++r) {
        if (r > row) text += '\n';
        for (int c = column; c < column + width; ++c) {
            // Four bytes hold the longest UTF-8 sequence; AppendUtf8 gives the length used.
            char utf8[4];
            text.append(utf8, AppendUtf8(utf8, Cp437ToUnicode(CharAt(c, r))));
        }
    }
    return text;
}

uint8_t ScriptedTest::ByteOf(const char* glyph) {
    char32_t character = 0;
    DecodeUtf8(glyph, int(std::strlen(glyph)), &character);
    return uint8_t(UnicodeToCp437(character));
}

void ScriptedTest::FillPattern(Pattern pattern) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            bool letters = pattern == Pattern::Letters;
            machine.video[CellOffset(c, r)] = letters ? PatternAt(c, r) : uint8_t(0x30 + c);
            machine.video[CellOffset(c, r) + 1] = letters ? PatternColour : uint8_t(r);
        }
}

int ScriptedTest::RunScreen(const std::function<int()>& screen, const std::string& keys) {
    if (!keys.empty()) machine.Keys(keys);
    return RunScript(screen);
}

std::string ScriptedTest::TextAt(int column, int row, int length) const {
    std::string text;
    // Raw screen bytes, not converted to UTF-8 as in Rows.
    for (int i = 0; i < length; ++i) text += char(CharAt(column + i, row));
    return text;
}

void ScriptedTest::ExpectCells(const std::vector<ExpectedCell>& cells) const {
    for (const ExpectedCell& cell : cells) {
        SCOPED_TRACE(::testing::Message() << "column " << cell.column << ", row " << cell.row);
        if (cell.character >= 0) {
            EXPECT_EQ(CharAt(cell.column, cell.row), cell.character);
        }
        EXPECT_EQ(AttrAt(cell.column, cell.row), cell.attribute);
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened reads as an empty string.
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string BuildPath(const std::string& name) {
    const char* dir = std::getenv("HKF_BINARY_DIR");
    // The environment variable takes precedence over the directory compiled in.
    return std::string(dir ? dir : HKF_BINARY_DIR) + "/" + name;
}

std::string SourcePath(const std::string& name) { return std::string(HKF_SOURCE_DIR) + "/" + name; }
