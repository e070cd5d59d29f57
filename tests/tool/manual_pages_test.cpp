// What the manual pages say, against what the programs do.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/dos.h"
#include "show_keys.h"
#include "support/scripted_test.h"
#include "tool/tool_run.h"

namespace {

// The words of the .Cm lines of a page.
std::set<std::string> CommandWords(const std::string& page) {
    std::set<std::string> words;
    std::istringstream lines(page);
    std::string line, word;
    while (std::getline(lines, line)) {
        // rfind with position 0 matches only at the start of the line, so a .Cm inside running
        // text is passed over.
        if (line.rfind(".Cm ", 0) != 0) continue;
        // The four characters dropped are the macro and its space: ".Cm Home End" puts Home and
        // End into the set.
        std::istringstream in(line.substr(4));
        while (in >> word) words.insert(word);
    }
    return words;
}

class ManualPagesTest : public ScriptedTest {
protected:
    static std::string Page(const char* name) { return ReadWholeFile(SourcePath(std::string("man/") + name)); }

    // The editor's screen after keys, as text.
    std::string Screen(const std::string& keys) {
        // The keys stand between single quotes on the command line, so they must not contain one.
        // The test has to write d.hkf before the first call.
        ToolRun run = RunTool("show d.hkf --format text --keys '" + keys + "'");
        // An ASSERT cannot be used in a function that returns a value; a failed run is noted and
        // its output still goes back to the caller.
        EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
        return run.out;
    }
};

// The name comes from a file really created, so a change of the naming scheme fails here until the
// page follows.
TEST_F(ManualPagesTest, FilesNamesTheTemporaryFileOfASave) {
    std::string temp;
    int handle = DosCreateTempFile("SCHEME.HKF", &temp);
    ASSERT_GE(handle, 0);
    DosCloseFile(handle);
    DosDeleteFile(temp.c_str());
    // Without a slash rfind gives npos, and npos + 1 is 0, which keeps the whole name.
    std::string name = temp.substr(temp.rfind('/') + 1);
    // The size is unsigned: a name shorter than six characters would make size() - 6 wrap around
    // in the replace below.
    ASSERT_GT(name.size(), 6u);
    name.replace(name.size() - 6, 6, "XXXXXX");
    EXPECT_NE(Page("hkfedit.1.in").find("\n.It Pa " + name + "\n"), std::string::npos) << name;
}

// Where the manual says Esc leaves, it leaves; where it says Esc does
// nothing, the screen stays as it was.
TEST_F(ManualPagesTest, EscLeavesWhereTheManualSays) {
    const std::string page = Page("hkfedit.1.in");
    // The sentences are matched with their line breaks, so refilling this paragraph of the page
    // means changing the strings here too.
    EXPECT_NE(page.find("Esc leaves the colour table (the colour stays as it was) and an element's\n"
                        "screen (back to the element list)"),
              std::string::npos);
    EXPECT_NE(page.find("Elsewhere Esc does nothing: in the element list, the settings, the key line\n"
                        "and the exit dialog."),
              std::string::npos);
    WriteWholeFile("d.hkf", ReadWholeFile(BuildPath("demo.hkf")));
    const std::string element = "Down Down Down Down Enter";
    // The moves inside the colour table must leave no trace: after Esc the screen equals the one
    // before the table was opened.
    EXPECT_EQ(Screen(element + " Enter Right Right Down Esc"), Screen(element));  // colour table
    EXPECT_EQ(Screen(element + " Esc"), Screen("Down Down Down Down"));           // element screen
    // Four walks for the four places the manual lists; in each one an added Esc must give the same
    // screen as the walk alone.
    for (const char* keys : {"Down", "Right", "Right Right", "Right Right Right"})
        EXPECT_EQ(Screen(std::string(keys) + " Esc"), Screen(keys)) << keys;
}

TEST_F(ManualPagesTest, ExitStatusNamesTheEndingSignal) {
    const std::string page = Page("hkfedit.1.in");
    // The search below starts at this heading, so the same words in an earlier section do not
    // count.
    size_t status = page.find(".Sh EXIT STATUS");
    ASSERT_NE(status, std::string::npos);
    EXPECT_NE(page.find("128 plus the signal's number", status), std::string::npos);
}

// Every key name the manual lists for show is taken, tmux's spellings too.
TEST_F(ManualPagesTest, ShowTakesEveryKeyNameTheManualLists) {
    const std::string page = Page("hkftool.1.in");
    for (const char* name : {"Escape", "NPage", "PPage", "PageUp", "PageDown", "Insert", "Delete", "S-Tab", "BTab",
                             "BSpace", "Space", "Enter", "Esc", "Tab", "IC", "DC", "Home", "End"}) {
        std::string bytes, error;
        EXPECT_TRUE(ParseKeyNames(name, &bytes, &error)) << name << ": " << error;
        // Whole words are looked up, so Escape on the page does not stand in for Esc.
        EXPECT_TRUE(CommandWords(page).count(name)) << name;
    }
    // These combined names are only parsed, not looked up as words of the page.
    for (const char* name : {"M-a", "M-Z", "M-2", "M-Enter", "M-F1", "S-F1", "C-Left", "C-a", "F12", "Alt+200"}) {
        std::string bytes, error;
        EXPECT_TRUE(ParseKeyNames(name, &bytes, &error)) << name << ": " << error;
    }
}

}  // namespace
