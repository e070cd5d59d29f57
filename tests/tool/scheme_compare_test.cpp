// hkftool scheme diff and scheme check.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scheme/colour_scheme.h"
#include "support/scripted_test.h"
#include "tool/tool_run.h"

namespace {

// Runs hkftool on small scheme files and compares its exit status and wording: 0 when nothing is
// wrong or different, 1 when a check or comparison finds something, 2 when the job could not be
// done. The constructor builds the demo scheme and a text catalogue, which the tests then use by
// relative name. Variants come about in two ways: DemoWith edits the source text, which is then
// built, or a test patches bytes of the demo string at fixed offsets and writes the result. The
// colour test opens its own shell pipes, since its commands need environment settings and a
// terminal.
class SchemeCompareTest : public ScriptedTest {
protected:
    // The checks here are EXPECT because an ASSERT returns from the function, which a constructor
    // does not allow. The demo string is read last, after the build has written demo.hkf.
    SchemeCompareTest() {
        demoSource = ReadWholeFile(SourcePath("demo/demo.txt"));
        WriteWholeFile("demo.txt", demoSource);
        EXPECT_EQ(RunTool("scheme build demo.txt demo.hkf").status, 0);
        EXPECT_EQ(RunTool("texts build '" + SourcePath("texts/palox.txt") + "' palox.tex").status, 0);
        demo = ReadWholeFile("demo.hkf");
    }

    // The demo source with whole lines replaced: {line, replacement} pairs.
    std::string DemoWith(const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string source = demoSource;
        for (const auto& [line, replacement] : changes) {
            // The newline in front ties the match to the start of a line, so "3.1 = " cannot match
            // inside "13.1 = "; it also means that the very first line of the source cannot be
            // replaced. Later pairs search the source as the earlier ones left it.
            size_t at = source.find("\n" + line);
            EXPECT_NE(at, std::string::npos) << line;
            // at + 1 steps over the newline, so it stays. A line that was not found must be
            // skipped: npos + 1 is 0, and the replacement would overwrite the start of the source.
            if (at != std::string::npos) source.replace(at + 1, line.size(), replacement);
        }
        return source;
    }

    std::string demoSource, demo;
};

TEST_F(SchemeCompareTest, CheckListsUnreadableColours) {
    // One colour for each kind of finding: equal colours, too little contrast, blinking alone, and
    // blinking together with equal colours. The report lists them by element number, and the blink
    // alone is only a note.
    WriteWholeFile("odd.txt", DemoWith({{"3.1 = yellow on blue", "3.1 = blue on blue"},
                                        {"5.3 = light green on blue", "5.3 = light blue on blue"},
                                        {"16.0 = white on red", "16.0 = blinking white on red"},
                                        {"21.1 = white on black", "21.1 = blinking black on black"}}));
    ASSERT_EQ(RunTool("scheme build odd.txt odd.hkf").status, 0);

    ToolRun run = RunTool("scheme check odd.hkf");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "element 3 (Main menu) byte 1, accent: blue on blue: invisible, the foreground is the background\n"
              "element 5 (Online display) byte 3, caption 3: light blue on blue: contrast 2.6:1, below 3:1\n"
              "element 16 (Cross reference) byte 0, normal: blinking white on red: note: it blinks, so its text "
              "shows half of the time\n"
              "element 21 (File manager) byte 1, accent: blinking black on black: invisible, the foreground is "
              "the background, and it blinks\n");
    EXPECT_EQ(run.err, "");

    // The elements have the names the editor shows, from the bundled
    // catalogue or from --texts.
    ToolRun named = RunTool("scheme check --texts palox.tex odd.hkf");
    EXPECT_EQ(named.status, 1);
    // The catalogue built from palox.txt must give the same names as the bundled one, so the whole
    // report is expected unchanged.
    EXPECT_EQ(named.out, run.out);
    // This catalogue holds a single text, number 53, which names element 3. Element 16 has no text
    // in it and is expected under the fallback "three colours".
    WriteWholeFile("other.txt", "53 resident \"Menu bar\"\n");
    ASSERT_EQ(RunTool("texts build other.txt other.tex").status, 0);
    ToolRun other = RunTool("scheme check --texts=other.tex odd.hkf");
    // rfind with position 0 can only match at the very start, so a result of 0 means that the
    // output begins with this text. The other tests use the same idiom.
    EXPECT_EQ(other.out.rfind("element 3 (Menu bar) byte 1, accent: blue on blue: invisible", 0), 0u) << other.out;
    EXPECT_NE(other.out.find("\nelement 16 (three colours) byte 0, normal: blinking"), std::string::npos) << other.out;

    // Only a blink: noted, and the colours still count as readable. The
    // background is the low three bits (brown), not a bright one (yellow).
    WriteWholeFile("blink.txt", DemoWith({{"16.0 = white on red", "16.0 = blinking white on brown"}}));
    // The colour is stored as 0xEF: 0x80 for the blink, 6 (brown) in the three bits below it and
    // 15 (white) in the low four. Taking the high four bits together as the background would give
    // 14, yellow.
    ASSERT_EQ(RunTool("scheme build blink.txt blink.hkf").status, 0);
    ToolRun blink = RunTool("scheme check blink.hkf");
    EXPECT_EQ(blink.status, 0);
    EXPECT_EQ(blink.out,
              "element 16 (Cross reference) byte 0, normal: blinking white on brown: note: it blinks, so its "
              "text shows half of the time\n");
}

TEST_F(SchemeCompareTest, DemoSchemeIsReadable) {
    for (const char* options : {"", " --texts palox.tex"}) {
        ToolRun run = RunTool(std::string("scheme check demo.hkf") + options);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out, "");
    }
    // What the demo once held: white on cyan is too faint.
    WriteWholeFile("cyan.txt", DemoWith({{"10.8 = blue on cyan", "10.8 = white on cyan"}}));
    ASSERT_EQ(RunTool("scheme build cyan.txt cyan.hkf").status, 0);
    EXPECT_EQ(RunTool("scheme check cyan.hkf").out,
              "element 10 (Module table) byte 8, detail header: white on cyan: contrast 2.8:1, below 3:1\n");
}

TEST_F(SchemeCompareTest, CheckListsElementsWhoseGroupBaseReachesPastTheTable) {
    // Element 9 (10 bytes, at 90 in the demo) moved with its colours.
    auto moved = [&](int base) {
        std::string file = demo;
        // Group bases start at byte 128 and take two bytes for each element, low byte first, so
        // that of element 9 is at 128 + 2 * 9. Base 501 is stored as F5 01.
        file[128 + 18] = char(base & 0xFF);
        file[128 + 19] = char(base >> 8);
        // The table has 510 bytes, from 256 to 765. Base 500 puts the ten colours at 756 to 765,
        // just inside. The limit of 500 keeps the copy for base 501 from running over the settings
        // that begin at 766, so only the base itself is out of range.
        file.replace(256 + size_t(std::min(base, 500)), 10, demo.substr(256 + 90, 10));
        return file;
    };
    const std::string past = "reaches past the attribute bytes, so its colours cannot be read";
    WriteWholeFile("fits.hkf", moved(500));  // its last byte is the table's last
    ToolRun fits = RunTool("scheme check fits.hkf");
    EXPECT_EQ(fits.status, 0) << fits.out;
    WriteWholeFile("over.hkf", moved(501));
    ToolRun over = RunTool("scheme check over.hkf");
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.out, "element 9 (Statement list): its group base 501 " + past + "\n");

    // Every base 0xFFFF: each element with colours is named, in order.
    std::string far = demo;
    // 0xFF in both bytes of every base gives 65535, far beyond the 510 attribute bytes for any
    // element.
    far.replace(128, 128, std::string(128, '\xFF'));
    WriteWholeFile("far.hkf", far);
    for (const char* options : {"", " --texts palox.tex"}) {
        ToolRun run = RunTool(std::string("scheme check far.hkf") + options);
        EXPECT_EQ(run.status, 1) << run.err;
        std::istringstream lines(run.out);
        std::string line;
        for (int e = 0; e < ElementCount; ++e) {
            // An element without colour bytes has nothing that could lie outside the table, so no
            // line is expected for it and none may be read here, or the later lines would be
            // compared with the wrong elements.
            if (ElementByteCount[e] == 0) continue;
            ASSERT_TRUE(std::getline(lines, line)) << "element " << e << " missing from\n" << run.out;
            EXPECT_EQ(line.rfind("element " + std::to_string(e) + " (", 0), 0u) << line;
            EXPECT_NE(line.find("): its group base 65535 " + past), std::string::npos) << line;
        }
        // The report must end here: a further line would mean that an element was named twice or
        // without having colours.
        EXPECT_FALSE(std::getline(lines, line)) << line;
    }
    EXPECT_NE(RunTool("scheme check --texts palox.tex far.hkf").out.find("\nelement 3 (Main menu): its group base"),
              std::string::npos);
}

TEST_F(SchemeCompareTest, DiffNamesEachDifference) {
    std::string changed = demo;
    // One change in each of four sections. The offset is the start of the attributes, the base 90
    // of element 9 and its byte 2; 0x4F is white on red where the demo has 0x1F, white on blue.
    changed[256 + 90 + 2] = 0x4F;  // element 9, byte 2
    changed[766] = 30;             // firstNumber
    changed[798 + 2] = 'Z';        // the third key line character
    changed[8 + 12] = 0x01;        // a reserved header byte
    WriteWholeFile("changed.hkf", changed);

    ToolRun run = RunTool("scheme diff demo.hkf changed.hkf");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "[header] reserved byte 12: 00 \xE2\x86\x92 01\n"
              "[attributes] element 9 (Statement list) byte 2, row 12 (C2): white on blue \xE2\x86\x92 white on red\n"
              "[settings] firstNumber (Lines per page): 25 \xE2\x86\x92 30\n"
              "[key line] characters byte 2: \"^\" 5e \xE2\x86\x92 \"Z\" 5a\n");
    ToolRun named = RunTool("scheme diff --texts palox.tex demo.hkf changed.hkf");
    EXPECT_EQ(named.out, run.out);

    ToolRun same = RunTool("scheme diff demo.hkf demo.hkf");
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out + same.err, "");

    // Element 9 moved with its colours: the base and the bytes show, the
    // colours do not.
    std::string moved = demo;
    // 300 is 0x012C, stored as 2C 01. The ten colours are copied to the new place, so element 9
    // looks the same through its new base.
    moved[128 + 18] = char(300 & 0xFF);
    moved[128 + 19] = char(300 >> 8);
    moved.replace(256 + 300, 10, demo.substr(256 + 90, 10));
    moved[256 + 90 + 2] = 0x4F;  // where its byte 2 was: no element's byte now
    WriteWholeFile("moved.hkf", moved);
    ToolRun move = RunTool("scheme diff demo.hkf moved.hkf");
    EXPECT_EQ(move.status, 1);
    // Attribute bytes that belong to no element are shown as plain hexadecimal numbers: byte 92,
    // which element 9 has left, and bytes 300 to 309, which the demo leaves to no element.
    EXPECT_EQ(move.out.rfind("[group bases] element 9 (Statement list): 90 \xE2\x86\x92 300\n"
                             "[attributes] byte 92: 1f \xE2\x86\x92 4f\n"
                             "[attributes] byte 300: 00 \xE2\x86\x92 30\n",
                             0),
              0u)
        << move.out;
    EXPECT_EQ(move.out.find("element 9 (Statement list) byte"), std::string::npos) << move.out;
    EXPECT_NE(move.out.find("\n[attributes] byte 309: 00 \xE2\x86\x92 17\n"), std::string::npos) << move.out;
}

TEST_F(SchemeCompareTest, DiffShowsAChangeOfAnyByteInItsSection) {
    struct Section {
        int end;
        const char* name;
    };
    // Each end is the first byte after its section, so the first entry whose end is greater than
    // the offset is the right one: byte 133 is past 128 but below 256, a group base.
    const Section sections[] = {{128, "[header] "},   {256, "[group bases] "}, {766, "[attributes] "},
                                {798, "[settings] "}, {814, "[key line] "},    {1326, "[layout] "}};
    // A step of 7 keeps this to 190 runs and still touches every section; being odd, it meets both
    // the low and the high bytes of two-byte values.
    for (int at = 0; at < 1326; at += 7) {
        std::string changed = demo;
        // An exclusive or with a value other than zero changes any byte, whatever the demo holds
        // there, so each run has a difference to find.
        changed[at] = char(changed[at] ^ 0x41);
        WriteWholeFile("changed.hkf", changed);
        ToolRun run = RunTool("scheme diff demo.hkf changed.hkf");
        ASSERT_EQ(run.status, 1) << "byte " << at;
        const char* name = "";
        for (const Section& s : sections)
            if (at < s.end) {
                name = s.name;
                break;
            }
        // The newline put before the output lets the first line match like the others. Other lines
        // may stand beside the expected one, since a changed group base can also change how
        // attribute bytes are reported.
        EXPECT_NE(("\n" + run.out).find(std::string("\n") + name), std::string::npos)
            << "byte " << at << ": " << run.out;
    }
}

TEST_F(SchemeCompareTest, ErrorsHaveStatusTwo) {
    WriteWholeFile("long.hkf", demo + "x");
    WriteWholeFile("bad.tex", "ab");
    struct Case {
        const char* arguments;
        const char* text;
    };
    // The last case joins a file of the wrong length with an output that cannot be written: the
    // input error must be the one reported, as nothing has been printed by then.
    for (Case c : {Case{"scheme diff demo.hkf long.hkf", "hkftool scheme diff: long.hkf is 1327 bytes long"},
                   Case{"scheme diff missing.hkf demo.hkf", "hkftool scheme diff: cannot read missing.hkf: "},
                   Case{"scheme diff demo.hkf", "hkftool scheme diff: expected OLD.hkf NEW.hkf"},
                   Case{"scheme diff a b c", "hkftool scheme diff: expected OLD.hkf NEW.hkf"},
                   Case{"scheme diff demo.hkf demo.hkf -q", "hkftool scheme diff: unknown option '-q'"},
                   Case{"scheme diff demo.hkf demo.hkf --texts bad.tex", "hkftool scheme diff: bad.tex: "},
                   Case{"scheme check long.hkf", "hkftool scheme check: long.hkf is 1327 bytes long"},
                   Case{"scheme check", "hkftool scheme check: expected FILE.hkf"},
                   Case{"scheme check demo.hkf --texts", "hkftool scheme check: --texts needs a catalogue"},
                   Case{"scheme check demo.hkf --texts absent.tex", "hkftool scheme check: cannot read absent.tex"},
                   Case{"scheme diff demo.hkf long.hkf >/dev/full", "hkftool scheme diff: long.hkf"}}) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.rfind(c.text, 0), 0u) << c.arguments << " gave: " << run.err;
        // The first newline must also be the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    // Output that cannot be written is an error too, not a difference.
    WriteWholeFile("changed.hkf", demo.substr(0, 1325) + "x");
    // Both files keep their length of 1326 bytes, or they would be refused as input before
    // anything is printed. The 0x11 in byte 0 of element 9 is blue on blue, which gives scheme
    // check a finding to print.
    WriteWholeFile("dim.hkf", demo.substr(0, 256 + 90) + '\x11' + demo.substr(256 + 91));
    // Writing to /dev/full fails for lack of space. Each command has something to print, and
    // status 2 keeps the lost output apart from status 1, a difference or finding.
    for (const char* arguments : {"scheme diff demo.hkf changed.hkf", "scheme check dim.hkf", "scheme diff --help"}) {
        ToolRun run = RunTool(std::string(arguments) + " >/dev/full");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err, "hkftool: cannot write standard output: No space left on device\n") << arguments;
    }
    for (Case c : {Case{"scheme diff --help", "usage: hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]"},
                   Case{"scheme check --help", "usage: hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]"},
                   Case{"scheme --help", "hkftool scheme check FILE.hkf [--texts CATALOGUE.tex]"},
                   Case{"--help", "hkftool scheme diff OLD.hkf NEW.hkf [--texts CATALOGUE.tex]"}}) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_NE(run.out.find(c.text), std::string::npos) << c.arguments << " gave: " << run.out;
        EXPECT_NE(run.out.find("Exit status"), std::string::npos) << c.arguments << " gave: " << run.out;
    }
}

}  // namespace

namespace {

// Swatches in the PC colours on a terminal only, or as --color says.
TEST_F(SchemeCompareTest, ColourOnATerminalOnly) {
    WriteWholeFile("odd.txt", DemoWith({{"3.1 = yellow on blue", "3.1 = blue on blue"}}));
    ASSERT_EQ(RunTool("scheme build odd.txt odd.hkf").status, 0);
    // The sequence 38;2 sets the foreground and 48;2 the background as red, green and blue; 0m
    // ends the swatch, so the colour name after it is in the terminal's own colours.
    const std::string yellowOnBlue = "\x1B[38;2;255;255;85;48;2;0;0;170m Aa \x1B[0m yellow on blue";
    const std::string blueOnBlue = "\x1B[38;2;0;0;170;48;2;0;0;170m Aa \x1B[0m blue on blue";
    const std::string plain =
        "[attributes] element 3 (Main menu) byte 1, accent: yellow on blue \xE2\x86\x92 blue on blue";
    const std::string coloured =
        "[attributes] element 3 (Main menu) byte 1, accent: " + yellowOnBlue + " \xE2\x86\x92 " + blueOnBlue;
    // script gives the command a terminal, which ends lines with CR LF.
    struct Case {
        std::string command;
        std::string out;
    };
    const std::string tool = "'" + BuildPath("hkftool") + "'";
    // The order of precedence: --color=always wins even over NO_COLOR, --color=never wins even on
    // a terminal, and auto gives colours only on a terminal without NO_COLOR. An empty NO_COLOR
    // counts as not set.
    const Case cases[] = {
        {tool + " scheme diff demo.hkf odd.hkf", plain + "\n"},
        {tool + " scheme diff --color=auto demo.hkf odd.hkf", plain + "\n"},
        {tool + " scheme diff --color always demo.hkf odd.hkf", coloured + "\n"},
        {"NO_COLOR=1 " + tool + " scheme diff --color=always demo.hkf odd.hkf", coloured + "\n"},
        {tool + " scheme diff --color=never demo.hkf odd.hkf", plain + "\n"},
        {"script -qec \"" + tool + " scheme diff demo.hkf odd.hkf\" /dev/null", coloured + "\r\n"},
        {"NO_COLOR=1 script -qec \"" + tool + " scheme diff demo.hkf odd.hkf\" /dev/null", plain + "\r\n"},
        {"NO_COLOR= script -qec \"" + tool + " scheme diff demo.hkf odd.hkf\" /dev/null", coloured + "\r\n"},
        {"script -qec \"" + tool + " scheme diff --color=never demo.hkf odd.hkf\" /dev/null", plain + "\r\n"},
        {tool + " scheme check --color=always odd.hkf",
         "element 3 (Main menu) byte 1, accent: " + blueOnBlue + ": invisible, the foreground is the background\n"},
    };
    for (const Case& c : cases) {
        FILE* pipe = ::popen((c.command + " 2>&1").c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string out;
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        ::pclose(pipe);
        // Standard error is merged into the pipe, so an error message would show up as a mismatch
        // here; the exit status is not looked at.
        EXPECT_EQ(out, c.out) << c.command;
    }
    ToolRun bad = RunTool("scheme check --color=sometimes odd.hkf");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("hkftool scheme check: unknown --color 'sometimes' (auto, always or never)", 0), 0u)
        << bad.err;
}

}  // namespace
