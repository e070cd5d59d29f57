// hkftool show --screen and --all: every screen of docs/pictures.txt by its
// name, the same picture as its keys draw; ansi for a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scripted_test.h"
#include "tool/tool_run.h"

namespace {

// One row of the table: the name has lost its .svg ending, and the keys are joined by single
// spaces, ready for --keys.
struct Picture {
    std::string name, keys;
};

// The table as the pictures test reads it: a file name, then its keys.
std::vector<Picture> PictureTable() {
    std::vector<Picture> pictures;
    std::istringstream table(ReadWholeFile(SourcePath("docs/pictures.txt")));
    std::string line;
    while (std::getline(table, line)) {
        // Empty lines and those that start with # hold no picture. Any other line must start with
        // a file name.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Picture picture;
        words >> picture.name;
        // Four characters are cut without looking at them, so each row's first word has to be a
        // name with that ending.
        picture.name.resize(picture.name.size() - 4);  // ".svg"
        // The remaining words are joined with one space between them, however they were spaced in
        // the table. A row without further words leaves keys empty, which is a screen reached
        // without pressing anything.
        std::string key;
        while (words >> key) picture.keys += (picture.keys.empty() ? "" : " ") + key;
        pictures.push_back(picture);
    }
    return pictures;
}

class ShowScreensTest : public ScriptedTest {
protected:
    // The start of each command line, up to a closing space, so that tests just append their
    // options. The paths are in single quotes because the command goes through a shell.
    ShowScreensTest() : show("show '" + BuildPath("demo.hkf") + "' --texts '" + BuildPath("palox.tex") + "' ") {}
    const std::string show;
};

TEST_F(ShowScreensTest, EveryScreenByNameAndAllOfThem) {
    const std::vector<Picture> pictures = PictureTable();
    // The loop below proves nothing for an empty or half-read table, so the number of rows is
    // fixed first. A new screen in the table means raising it.
    ASSERT_EQ(pictures.size(), 14u);
    ToolRun all = RunTool(show + "--all every");
    ASSERT_EQ(all.status, 0) << all.err;
    const std::string help = RunTool("show --help").out;
    std::set<std::string> drawn;
    // Holds each file that --all wrote; the loop takes out the ones the table knows.
    for (const auto& entry : std::filesystem::directory_iterator("every")) drawn.insert(entry.path().filename());
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        ToolRun byName = RunTool(show + "--screen " + picture.name);
        ToolRun byKeys = RunTool(show + "--keys '" + picture.keys + "'");
        ASSERT_EQ(byName.status, 0) << byName.err;
        // Four pictures must agree byte for byte: the one by name, the one by keys, the one kept
        // in docs and the one from --all.
        EXPECT_EQ(byName.out, byKeys.out);
        EXPECT_EQ(byName.out, ReadWholeFile(SourcePath("docs/" + picture.name + ".svg")));
        EXPECT_EQ(ReadWholeFile("every/" + picture.name + ".svg"), byName.out);
        // erase returns 1 only if the file was there, so a missing picture fails here, and so does
        // a name that stands twice in the table.
        EXPECT_EQ(drawn.erase(picture.name + ".svg"), 1u);
        EXPECT_NE(help.find(picture.name), std::string::npos);
    }
    // What is left was drawn without being in the table. The message is evaluated only when the
    // check fails, so begin() is not read on an empty set.
    EXPECT_TRUE(drawn.empty()) << *drawn.begin();
}

TEST_F(ShowScreensTest, KeysGoOnFromTheScreenAndFormatsHaveTheirEndings) {
    // The settings screen is one Right from the start, so Down after --screen settings must show
    // the same as Right Down.
    EXPECT_EQ(RunTool(show + "--screen settings --keys Down --format text").out,
              RunTool(show + "--keys 'Right Down' --format text").out);
    ToolRun all = RunTool(show + "--all texts --format text");
    ASSERT_EQ(all.status, 0) << all.err;
    // A screen name may also carry the .svg ending; the ending does not choose the format, which
    // is still text.
    EXPECT_EQ(ReadWholeFile("texts/key-line.txt"), RunTool(show + "--screen key-line.svg --format text").out);

    const struct {
        const char* options;
        const char* says;
    } wrong[] = {
        {"--screen nowhere", "unknown screen 'nowhere' (element-list, colour-table, settings,"},
        {"--all d -o x.svg", "--all draws every screen: it takes no --keys, --screen or -o"},
        {"--all d --screen settings", "--all draws every screen"},
    };
    for (const auto& c : wrong) {
        ToolRun run = RunTool(show + c.options);
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// On a terminal the picture is in colour escapes, elsewhere an SVG; a
// format given or an output file keeps its own.
TEST_F(ShowScreensTest, ATerminalGetsAnsi) {
    // The script command runs the tool on a pseudo-terminal, so the tool sees a terminal although
    // the test captures the output. The closing "; : " starts the shell's do-nothing command,
    // which swallows anything that follows on the line.
    auto onTerminal = [&](const std::string& options) {
        std::string command = "'" + BuildPath("hkftool") + "' " + show + options;
        std::string quoted;
        // The command already holds single quotes and is itself put between single quotes for
        // script -c. Each inner quote therefore closes the string, adds an escaped quote and opens
        // it again: ' becomes '\''.
        for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return RunTool("", false, "script -qec '" + quoted + "' /dev/null; : ").out;
    };
    std::string ansi = onTerminal("--screen settings");
    EXPECT_NE(ansi.find("\x1b[0;38;2;"), std::string::npos) << ansi.substr(0, 200);
    EXPECT_EQ(ansi.find("<svg"), std::string::npos);
    EXPECT_NE(onTerminal("--screen settings --format text").find("Settings"), std::string::npos);
    EXPECT_EQ(onTerminal("--screen settings --format text").find("\x1b[0;38;2;"), std::string::npos);
    // With -o the terminal gets nothing, and the file is SVG even though a terminal is attached.
    ASSERT_EQ(onTerminal("--screen settings -o file.svg"), "");
    EXPECT_NE(ReadWholeFile("file.svg").find("<svg"), std::string::npos);
    EXPECT_NE(RunTool(show + "--screen settings").out.find("<svg"), std::string::npos);
}

}  // namespace
