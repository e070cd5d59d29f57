// hkftool show: pictures drawn by the editor's own code, read back cell by
// cell; its key names; saving refused; its errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "frame/program_entry.h"
#include "input/key_codes.h"
#include "platform/code_page_437.h"
#include "show_keys.h"
#include "show_render.h"
#include "support/scripted_test.h"
#include "tool/picture_parse.h"
#include "tool/tool_run.h"

namespace {

// Every byte in every attribute somewhere: glyphs, markup characters,
// blink and all 16 + 8 colours.
std::vector<uint8_t> BusyVideo() {
    // One text screen is 80 by 25 cells of two bytes each, the glyph first and its attribute after
    // it, hence 4000 bytes.
    std::vector<uint8_t> video(4000);
    for (int i = 0; i < 2000; ++i) {
        // The cast wraps, so the glyph bytes run 0 to 255 again and again: cell 257 holds glyph 1,
        // as cell 1 does.
        video[2 * i] = uint8_t(i);
        // Since 7 is odd, 256 cells in a row take 256 different attributes. The term i / 256
        // shifts the pairing in each further run: glyph 1 has attribute 7 in cell 1, but 8 in cell
        // 257 (1799 + 1 = 1800, which is 8 modulo 256).
        video[2 * i + 1] = uint8_t(i * 7 + i / 256);
    }
    return video;
}

TEST(ShowPictureTest, SvgAndHtmlHoldEveryCell) {
    std::vector<uint8_t> video = BusyVideo();
    // An empty string from ComparePicture means that the picture agrees with the video bytes. Its
    // last argument goes with the format: false for SVG and true for HTML throughout these tests.
    EXPECT_EQ(ComparePicture(ParseSvgPicture(RenderPicture(video.data(), PictureFormat::Svg)), video.data(), false),
              "");
    EXPECT_EQ(ComparePicture(ParseHtmlPicture(RenderPicture(video.data(), PictureFormat::Html)), video.data(), true),
              "");
}

// The reader above must see a fault: one cell's colour or glyph changed.
TEST(ShowPictureTest, TheReaderSeesAChangedCell) {
    std::vector<uint8_t> video = BusyVideo(), changed = video;
    // Cell 161 is row 2, column 1, counted from 0. Its attribute goes from 0x67 to 0x66, so only
    // the foreground changes, and by a single bit.
    changed[2 * 161 + 1] ^= 0x01;
    // The very last cell, whose glyph byte was 207 (1999 modulo 256); a reader that stops early
    // would miss it.
    changed[2 * 1999] = 'x';
    // Each change is put alone into a fresh copy, so that noticing one of them cannot hide that
    // the other was overlooked.
    for (int i : {2 * 161 + 1, 2 * 1999}) {
        std::vector<uint8_t> other = video;
        other[i] = changed[i];
        EXPECT_NE(ComparePicture(ParseSvgPicture(RenderPicture(other.data(), PictureFormat::Svg)), video.data(), false),
                  "");
        EXPECT_NE(
            ComparePicture(ParseHtmlPicture(RenderPicture(other.data(), PictureFormat::Html)), video.data(), true), "");
    }
}

// Text is the glyphs alone; ANSI is the same text in colour escapes.
std::string WithoutEscapes(const std::string& ansi) {
    // Drops everything from an ESC up to the next 'm', so each escape must end in 'm', as colour
    // sequences do. The loop's own step then moves past that 'm': "\x1b[0;5mA" becomes "A".
    std::string out;
    for (size_t at = 0; at < ansi.size(); ++at) {
        if (ansi[at] == '\x1b')
            at = ansi.find('m', at);
        else
            out += ansi[at];
    }
    return out;
}

TEST(ShowPictureTest, TextAndAnsiHoldTheGlyphs) {
    std::vector<uint8_t> video = BusyVideo();
    std::string expected;
    // All 80 columns of a row are expected, trailing blanks included, with a newline after each
    // row, the last one too. AppendUtf8 fills the buffer and returns the length that append then
    // takes.
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            char utf8[8];
            expected.append(utf8, AppendUtf8(utf8, Cp437ToUnicode(video[(row * 80 + column) * 2])));
        }
        expected += '\n';
    }
    EXPECT_EQ(RenderPicture(video.data(), PictureFormat::Text), expected);
    std::string ansi = RenderPicture(video.data(), PictureFormat::Ansi);
    EXPECT_EQ(WithoutEscapes(ansi), expected);
    // Cell 0 has attribute 0 (black on black), cell 1 attribute 7 (light grey).
    EXPECT_EQ(ansi.substr(0, 31), "\x1b[0;38;2;0;0;0;48;2;0;0;0m \x1b[0;");
    EXPECT_NE(ansi.find("\x1b[0;38;2;170;170;170;48;2;0;0;0m\u263a"), std::string::npos);
    // Bit 7 of the attribute asks for blinking. The first cell to have it is 19, where 19 * 7 =
    // 133 = 0x85.
    EXPECT_NE(ansi.find(";5m"), std::string::npos);  // blink
}

// The expected bytes are a std::string because many of them contain zeros. Such a value must be
// built with its length, or it would end at the first zero.
struct KeyNamesCase {
    const char* names;
    std::string bytes;
};

TEST(ShowKeysTest, NamesGiveTheConsoleBytes) {
    // Keys without a character of their own give a zero and then a scan code: Down is 0 and 'P'.
    // In the M- digit cases three digits make one byte, 2 0 0 giving 0xC8, while 6 5 is ended by
    // Down and gives 'A'. That literal is written in two pieces because "\xc8A" would be read as
    // one hexadecimal escape.
    const KeyNamesCase cases[] = {
        {"", ""},
        {"Down Down Enter", std::string("\0P\0P\r", 5)},
        {"  Up\tLeft\nRight  ", std::string("\0H\0K\0M", 6)},
        {"Home End PgUp PgDn PageUp PageDown PPage NPage", std::string("\0G\0O\0I\0Q\0I\0Q\0I\0Q", 16)},
        {"IC DC Insert Delete", std::string("\0R\0S\0R\0S", 8)},
        {"F1 F10 F11 F12 S-F1 C-F1 M-F1 C-Left M-Up", std::string("\0;\0D\0\x85\0\x86\0T\0^\0h\0s\0\x98", 18)},
        {"Esc Escape Tab BTab Space BSpace", std::string("\x1b\x1b\t\0\x0f \b", 7)},
        {"C-a C-z", "\x01\x1a"},
        {"Alt+200 Alt+0 Alt+255 Alt+007", std::string("\xc8\0\xff\x07", 4)},
        {"a Z 5 é ░ - +", "aZ5\x82\xb0-+"},
        // Alt as a terminal sends it: letters as their scan codes, digits
        // as the numeric keypad makes a byte, any other key after Esc.
        {"M-a M-Z M-q S-Tab", std::string("\0\x1e\0\x2c\0\x10\0\x0f", 8)},
        {"M-2 M-0 M-0 M-6 M-5 Down", std::string("\xc8"
                                                 "A\0P",
                                                 4)},
        {"M-1 M-0 M-0 M-0", std::string("d", 1)},
        {"M-; M-Enter M-Escape", "\x1b;\x1b\r\x1b\x1b"},
    };
    for (const KeyNamesCase& c : cases) {
        std::string bytes, error;
        EXPECT_TRUE(ParseKeyNames(c.names, &bytes, &error)) << c.names << ": " << error;
        EXPECT_EQ(bytes, c.bytes) << c.names;
    }
}

TEST(ShowKeysTest, BadNamesAreRefusedByName) {
    // One bad name spoils the whole list, even after a good one. Alt+ takes at most three digits,
    // so Alt+0001 is refused although Alt+007 passes above. U+263A is refused as a character too,
    // though the pictures draw glyph 1 with it.
    for (const char* names : {"Down Dwn", "Alt+256", "Alt+", "Alt+1x", "Alt+0001", "S-Enter", "X-F1", "C-A", "ab", "M-",
                              "M-Dwn", "M-ab", "\xe2\x82", "\u263a", "€", "F13"}) {
        std::string bytes, error;
        EXPECT_FALSE(ParseKeyNames(names, &bytes, &error)) << names;
        // A search backwards from position 0 can only match at the start, so this asks whether the
        // message begins with the text.
        EXPECT_EQ(error.rfind("unknown key '", 0), 0u) << names << ": " << error;
    }
}

// The demo scheme and the bundled catalogue in the scratch directory.
class ShowToolTest : public ScriptedTest {
protected:
    // GoogleTest builds a new fixture for each test, so a test may change the modes or contents of
    // these copies without touching the next one.
    ShowToolTest() {
        WriteWholeFile("p.TEX", ReadWholeFile(BuildPath("palox.tex")));
        WriteWholeFile("d.HKF", ReadWholeFile(BuildPath("demo.hkf")));
    }

    // The editor's screen on the scripted machine after the keys.
    std::vector<uint8_t> EditorScreen(const std::string& keys) {
        // The editor runs inside the test process, so its globals outlive a run. Both must be
        // cleared first, or a second call in the same test would start with the catalogue or
        // half-read key of the first.
        UnloadTextCatalogue();
        PendingKey = 0;
        // argv takes pointers to non-const char, so the names are writable arrays and not
        // literals.
        char program[] = "hkfedit", catalogue[] = "p", scheme[] = "d";
        char* argv[] = {program, catalogue, scheme};
        // The lambda promises an int but has no return statement, so RunProgram must leave it in
        // some other way than by returning.
        int result = RunScreen([&]() -> int { RunProgram(3, argv); }, keys);
        // The ASSERT macros work only in functions that return void; this records the failure and
        // still gives the caller a screen.
        if (result == ProgramEnded) ADD_FAILURE() << "the editor ended";
        return Video();
    }

    static std::set<std::string> FilesIn(const std::string& directory) {
        // A sorted set, so that two listings compare equal whatever order the directory is read
        // in. Subdirectories are listed by name but not entered.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// The same key presses twice: keys as the tool's --keys takes them, bytes as the scripted editor
// reads them. The two must agree, or the test compares different screens.
struct DemoScreen {
    const char* name;
    const char* keys;
    std::string bytes;
};

const DemoScreen DemoScreens[] = {
    {"main screen", "", ""},
    {"colour table of the title line", "Down Enter", std::string("\0P\r", 3)},
};

TEST_F(ShowToolTest, DemoScreensAreTheEditorsVideoMemory) {
    for (const DemoScreen& screen : DemoScreens) {
        SCOPED_TRACE(screen.name);
        std::vector<uint8_t> video = EditorScreen(screen.bytes);
        // The quotes keep several key names in one argument, and still pass an argument when the
        // list is empty.
        std::string show = std::string("show d.HKF --texts p.TEX --keys '") + screen.keys + "'";
        ToolRun svg = RunTool(show + " --format svg");
        ToolRun html = RunTool(show + " --format html -o picture.html");
        ToolRun text = RunTool(show + " --format text");
        ASSERT_EQ(svg.status, 0) << svg.err;
        ASSERT_EQ(html.status, 0) << html.err;
        EXPECT_EQ(svg.err + html.err, "");
        EXPECT_EQ(ComparePicture(ParseSvgPicture(svg.out), video.data(), false), "");
        EXPECT_EQ(ComparePicture(ParseHtmlPicture(ReadWholeFile("picture.html")), video.data(), true), "");
        EXPECT_EQ(text.out, RenderPicture(video.data(), PictureFormat::Text));
    }
    // The colour table is open over the element list: the two differ.
    EXPECT_NE(RunTool("show d.HKF --texts p.TEX --format text").out,
              RunTool("show d.HKF --texts p.TEX --keys 'Down Enter' --format text").out);
}

// Save and exit: the save fails, the editor stays open and says so, and
// neither the scheme nor its directory changes; the scratch copy is gone.
TEST_F(ShowToolTest, SavingIsRefusedAndTheSchemeStaysAsItWas) {
    // Made before the listing below, so that it belongs to the expected files.
    std::filesystem::create_directory("tmp");
    const std::string before = ReadWholeFile("d.HKF");
    // The owner may write the file, so a refused save cannot be put down to its mode.
    ASSERT_EQ(::chmod("d.HKF", 0644), 0);
    struct stat old {};
    ASSERT_EQ(::stat("d.HKF", &old), 0);
    std::set<std::string> files = FilesIn(".");
    files.insert("stderr.txt");  // RunTool's
    ::setenv("TMPDIR", (scratch + "/tmp").c_str(), 1);
    // Take a new colour for the title line first, so that a save would change the file.
    ToolRun run = RunTool(
        "show d.HKF --texts p.TEX --keys 'Down Enter Right Enter Right Right Right Enter' "
        "--format text");
    ::unsetenv("TMPDIR");
    ASSERT_EQ(run.status, 0) << run.err;
    // The output ends with a newline, so the search for the one before it starts at size() - 2.
    // For "a\nb\n" it finds index 1 and leaves "b\n".
    std::string bottom = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    EXPECT_EQ(bottom.rfind("Not saved; nothing on disk is lost: Read-only file system", 0), 0u) << bottom;
    EXPECT_EQ(ReadWholeFile("d.HKF"), before);
    struct stat now {};
    ASSERT_EQ(::stat("d.HKF", &now), 0);
    // Equal contents would not be enough: writing the same bytes again would move the modification
    // time, and putting a new file in its place would change the inode.
    EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(FilesIn("."), files);
    EXPECT_TRUE(FilesIn("tmp").empty());
}

// A scheme the tool may not write is still shown: show only reads it.
TEST_F(ShowToolTest, ReadOnlySchemesAndOutputFiles) {
    ASSERT_EQ(::chmod("d.HKF", 0444), 0);
    ToolRun run = RunTool("show d.HKF --texts p.TEX --format text -o out.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    // 25 rows of 80 glyphs and a newline are at least 2025 bytes, so this asks for a full screen
    // and not just a file that exists.
    EXPECT_EQ(ReadWholeFile("out.txt").size() > 2000, true);
    std::filesystem::create_directory("dir");
    run = RunTool("show d.HKF --texts p.TEX -o dir");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "hkftool show: cannot write dir: Is a directory\n");
}

// The error is only the start of the message, without the "hkftool show: " before it. Status 2
// goes with a command line that is wrong in itself, 1 with files that cannot be used or keys that
// end the editor.
struct ShowErrorCase {
    const char* arguments;
    int status;
    const char* error;
};

TEST_F(ShowToolTest, ErrorsAreOneLineAndFail) {
    WriteWholeFile("short.HKF", std::string(100, '\0'));
    // Three catalogues that break off ever later, after 2, 4 and 8 bytes, so that each is refused
    // at a different stage of loading: codes 0003, 0004 and 0006.
    WriteWholeFile("cut.TEX", "\xff\xff");
    WriteWholeFile("index.TEX", std::string("\x14\0\0\0", 4));
    WriteWholeFile("data.TEX", std::string("\x14\0\0\0\0\0\0\0", 8));
    const ShowErrorCase cases[] = {
        {"show d.HKF --texts p.TEX --keys 'Down Sideways'", 2,
         "unknown key 'Sideways' (names such as Down, Enter, Escape, NPage, F1, S-F1, S-Tab, C-a, M-x, M-2, Alt+200, "
         "or one character)"},
        {"show d.HKF --texts p.TEX --keys Alt+300", 2, "unknown key 'Alt+300'"},
        {"show d.HKF --texts none.tex", 1,
         "none.tex: cannot open the text catalogue: No such file or directory (code 0001)"},
        {"show d.HKF --texts cut.TEX", 1, "cut.TEX: not a text catalogue: its header is cut short (code 0003)"},
        {"show d.HKF --texts index.TEX", 1,
         "index.TEX: not a text catalogue: its index sizes are cut short (code 0004)"},
        {"show d.HKF --texts data.TEX", 1,
         "data.TEX: the text catalogue is broken: its resident texts or their index cannot be read in full "
         "(code 0006)"},
        {"show short.HKF --texts p.TEX", 1, "short.HKF is 100 bytes long; a scheme file has 1326"},
        {"show none.HKF --texts p.TEX", 1, "cannot read none.HKF: No such file or directory"},
        {"show d.HKF --texts p.TEX --keys 'Right Right Right Down Enter'", 1,
         "the editor ended on these keys: no screen to show"},
        {"show d.HKF --texts p.TEX --format png", 2, "unknown format 'png' (svg, html, ansi or text)"},
        {"show d.HKF --texts p.TEX --keys", 2, "--keys needs a value (try 'hkftool show --help')"},
        {"show d.HKF --colour", 2, "unknown option '--colour' (try 'hkftool show --help')"},
        {"show", 2, "expected one SCHEME.hkf (try 'hkftool show --help')"},
        {"show d.HKF d.HKF", 2, "expected one SCHEME.hkf (try 'hkftool show --help')"},
    };
    for (const ShowErrorCase& c : cases) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.rfind(std::string("hkftool show: ") + c.error, 0), 0u) << c.arguments << ": " << run.err;
        // The first newline must also be the last byte. On an empty string both sides would be
        // npos and agree, so the check of the message's start above is needed as well.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.arguments << ": " << run.err;
    }
}

TEST_F(ShowToolTest, HelpNamesEveryOption) {
    ToolRun run = RunTool("show --help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--texts", "--keys", "--format", "-o", "Exit status"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
