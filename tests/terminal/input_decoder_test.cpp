// The input decoder from tables of byte strings as terminals send them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace {

// DOS bytes written as text: "0 72 13" for Up then Enter.
std::string Bytes(const std::string& keys) {
    // The loop variable is unsigned because plain char may be signed, and code page 437 bytes such
    // as 130 would then print as negative numbers.
    std::string text;
    for (unsigned char c : keys) text += (text.empty() ? "" : " ") + std::to_string(c);
    return text;
}

// Feeds input, deciding a held Esc at the end, and gives the DOS bytes.
std::string Decode(const std::string& input, DecoderOptions options = {}) {
    InputDecoder decoder(std::move(options));
    DecodedInput out;
    decoder.Feed(input.data(), input.size(), out);
    // Input that ends in the middle of a sequence stays held until this call. Without it a lone
    // Esc would leave keys empty instead of giving 27.
    decoder.Timeout(out);
    return Bytes(out.keys);
}

// The input is a std::string so that it can hold a zero byte, as the Ctrl-@ case does. The
// expected bytes are in the decimal form that Bytes writes.
struct Case {
    const char* name;
    std::string input;
    const char* bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failure then shows the name of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyTable : public testing::TestWithParam<Case> {};

// The suites are instantiated without a name generator, so the tests are only numbered. The
// streamed name tells which row failed.
TEST_P(KeyTable, GivesDosBytes) { EXPECT_EQ(Decode(GetParam().input), GetParam().bytes) << GetParam().name; }

// A zero byte starts an extended key, so Ctrl-@ has to arrive as 0 3. Code page 437 has glyphs at
// control positions, such as the smiley at 1, and these are dropped so that they cannot act as
// Ctrl-A. In the last case 0xC3 expects a continuation byte; the 'a' after it is kept and only the
// broken lead byte is lost. The literal is split there because a hex escape takes in every hex
// digit that follows.
INSTANTIATE_TEST_SUITE_P(Typed, KeyTable,
                         testing::Values(Case{"letters", "aZ~", "97 90 126"},
                                         Case{"Enter, Ctrl-J, Tab", "\r\n\t", "13 10 9"},
                                         Case{"Backspace as DEL, Ctrl-H", "\x7f\b", "8 8"},
                                         Case{"Ctrl-A, Ctrl-Z, Ctrl-\\", "\x01\x1a\x1c", "1 26 28"},
                                         Case{"Ctrl-@ is an extended key", std::string(1, '\0'), "0 3"},
                                         Case{"code page 437 letters", "é ü ß ░", "130 32 129 32 225 32 176"},
                                         Case{"a glyph never becomes a control byte", "☺↑⌂x", "120"},
                                         Case{"characters outside code page 437", "€日x", "120"},
                                         Case{"full-width forms typed as their own", "１Ａｚ！～\u3000￡￥￢",
                                              "49 65 122 33 126 32 156 157 170"},
                                         Case{"broken UTF-8 is dropped",
                                              "\xff\xc3"
                                              "a\x80"
                                              "b",
                                              "97 98"}));

// The modifier parameter is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4. In "15;7" the 7 means 6,
// Alt and Ctrl together, and Alt wins: Alt-F1 is 104, so F5 gives 108. The same keys start from 84
// with Shift and from 94 with Ctrl. The xterm numbers have gaps, F5 being 15 and F6 being 17, so
// they cannot be turned into scan codes by one subtraction.
INSTANTIATE_TEST_SUITE_P(
    Xterm, KeyTable,
    testing::Values(Case{"arrows, normal mode", "\x1b[A\x1b[B\x1b[D\x1b[C", "0 72 0 80 0 75 0 77"},
                    Case{"arrows, application mode", "\x1bOA\x1bOB\x1bOD\x1bOC", "0 72 0 80 0 75 0 77"},
                    Case{"Home, End", "\x1b[H\x1b[F\x1bOH\x1bOF", "0 71 0 79 0 71 0 79"},
                    Case{"editing block", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "0 82 0 83 0 73 0 81"},
                    Case{"F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", "0 59 0 60 0 61 0 62"},
                    Case{"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "0 63 0 64 0 65 0 66 0 67 0 68"},
                    Case{"F11, F12", "\x1b[23~\x1b[24~", "0 133 0 134"},
                    Case{"Shift-F1, Shift-F10", "\x1b[1;2P\x1b[21;2~", "0 84 0 93"},
                    Case{"Ctrl-F1, Ctrl-F10", "\x1b[1;5P\x1b[21;5~", "0 94 0 103"},
                    Case{"Alt-F1, Alt-F10", "\x1b[1;3P\x1b[21;3~", "0 104 0 113"},
                    Case{"Ctrl-Alt-F5 counts as Alt", "\x1b[15;7~", "0 108"},
                    Case{"Shift-arrows are arrows", "\x1b[1;2A", "0 72"},
                    Case{"Ctrl-arrows and Ctrl-Home", "\x1b[1;5D\x1b[1;5C\x1b[1;5H", "0 115 0 116 0 119"},
                    Case{"Alt-Up, Alt-Del", "\x1b[1;3A\x1b[3;3~", "0 152 0 163"}, Case{"Shift-Tab", "\x1b[Z", "0 15"},
                    Case{"keypad in application mode", "\x1bOM\x1bOp\x1bOk", "13 48 43"}));

// The Linux console puts a second '[' after the first, a byte that would normally end a CSI
// sequence. Ending there would leave the letters A to E as typed text.
INSTANTIATE_TEST_SUITE_P(TmuxAndLinux, KeyTable,
                         testing::Values(Case{"tmux Home, End", "\x1b[1~\x1b[4~", "0 71 0 79"},
                                         Case{"rxvt Home, End", "\x1b[7~\x1b[8~", "0 71 0 79"},
                                         Case{"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
                                              "0 59 0 60 0 61 0 62 0 63"},
                                         Case{"Linux console Shift-Tab is Esc Tab without a table", "\x1b\t", "27 9"}));

// ESC O and ESC [ also begin longer sequences, so only the timeout settles them: as Alt-Shift-O,
// and as Esc followed by '['. Alt-digits collect a decimal number that ends at the third digit or
// at the next other key. So 2, 5, 7 make 257, which is 1 modulo 256, and 1, 2, 3, 4 make 123 and
// then 4, finished by the 'z'. An unfinished key sequence is given back as typed bytes, but an
// unfinished mouse report gives nothing.
INSTANTIATE_TEST_SUITE_P(AltAndEsc, KeyTable,
                         testing::Values(Case{"lone Esc", "\x1b", "27"}, Case{"Esc Esc", "\x1b\x1b", "27 27"},
                                         Case{"Esc then an arrow", "\x1b\x1b[A", "27 0 72"},
                                         Case{"Alt-letters",
                                              "\x1bq\x1b"
                                              "A\x1bm",
                                              "0 16 0 30 0 50"},
                                         Case{"Alt-Shift-O once nothing follows", "\x1bO", "0 24"},
                                         Case{"Alt-[ is Esc and the key", "\x1b[", "27 91"},
                                         Case{"Alt with other keys is Esc and the key", "\x1b,\x1b\r", "27 44 27 13"},
                                         Case{"unfinished sequence", "\x1b[1;", "27 91 49 59"},
                                         Case{"unfinished X10 mouse report", "\x1b[M\xe0", ""},
                                         Case{"Alt-digits: three digits",
                                              "\x1b"
                                              "2\x1b"
                                              "0\x1b"
                                              "0x",
                                              "200 120"},
                                         Case{"Alt-digits: modulo 256",
                                              "\x1b"
                                              "2\x1b"
                                              "5\x1b"
                                              "7",
                                              "1"},
                                         Case{"Alt-digits: fewer digits before the next key",
                                              "\x1b"
                                              "6\x1b"
                                              "5\x1b[A",
                                              "65 0 72"},
                                         Case{"Alt-digits: four digits are two numbers",
                                              "\x1b"
                                              "1\x1b"
                                              "2\x1b"
                                              "3\x1b"
                                              "4z",
                                              "123 4 122"},
                                         Case{"Alt-digits: 0 is dropped",
                                              "\x1b"
                                              "0\x1b"
                                              "0\x1b"
                                              "0z",
                                              "122"}));

// Each input ends in a plain letter, which shows that the decoder is back to ordinary text after
// the ignored part. The overlong sequence is swallowed up to its final 'A', so its digits do not
// spill out as keys. A control byte cancels the sequence around it and still counts itself, hence
// 13 before the 'x'.
INSTANTIATE_TEST_SUITE_P(Ignored, KeyTable,
                         testing::Values(Case{"unknown CSI", "\x1b[200~x\x1b[I\x1b[O", "120"},
                                         Case{"terminal replies", "\x1b[?1;2c\x1b[>0;95;0cy", "121"},
                                         Case{"overlong sequence", "\x1b[" + std::string(200, '1') + "Az", "122"},
                                         Case{"a control byte inside a sequence", "\x1b[1\rx", "13 120"}));

// Only DEL depends on this option. Ctrl-H gives 8 either way, while DEL gives 8 by default, as the
// Typed table shows, and 127 here.
TEST(InputDecoder, BackspaceFollowsTheTerminal) {
    DecoderOptions bs;
    bs.backspaceIsDelete = false;  // kbs=^H: then DEL is Ctrl-Backspace
    EXPECT_EQ(Decode("\x7f\b", bs), "127 8");
}

// With UTF-8 off each byte is a whole character: 0xE9 is é, 130 in code page 437, and 0xFC is ü,
// 129.
TEST(InputDecoder, Latin1Terminal) {
    DecoderOptions latin1;
    latin1.utf8 = false;
    EXPECT_EQ(Decode("\xe9\xfc", latin1), "130 129");
}

// Alt as the eighth bit, where UTF-8 cannot have the byte; typed text stays
// text.
TEST(InputDecoder, EightBitMeta) {
    DecoderOptions meta;
    meta.metaBytes = true;
    // Meta adds 0x80 to the key: 0xB2 is '2', so B2 B0 B0 is Alt-2, Alt-0, Alt-0 and gives 200.
    // 0xE1 is 'a' but could also start a UTF-8 character; the 'x' after it rules that out, so it
    // becomes Alt-A, 0 30. At the end of the input the timeout decides instead, as for 0xED,
    // Alt-M. Once a continuation byte has followed, as in E2 96, the bytes count as text and are
    // dropped when the character breaks off.
    struct {
        const char* name;
        std::string input;
        const char* bytes;
    } cases[] = {
        {"Alt-digits as continuation bytes", "\xb2\xb0\xb0", "200"},
        {"UTF-8 text between them", "\xc3\xa9\xb1\xb3\xb0\xe2\x96\x91", "130 130 176"},
        {"Alt-letter as a lead byte before a key", "\xe1x\xf1\x1b[A", "0 30 120 0 16 0 72"},
        {"Alt-letter as a lead byte at the end", "\xed", "0 50"},
        {"Alt with other keys is Esc and the key", "\xac\x8d\x9b", "27 44 27 13 27 27"},
        {"a broken longer sequence is dropped", "\xe2\x96x", "120"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.input, meta), c.bytes) << c.name;
    // Here 0xB2 is a stray continuation byte and 0xE1 a broken lead byte, so both are dropped and
    // only the 'x' is left.
    EXPECT_EQ(Decode("\xb2\xe1x"), "120") << "without meta bytes";

    // 0xC3 alone may be Alt-Shift-C or the first half of é, so it is held. The 0xA9 fed separately
    // completes é, and 130 comes out without a timeout.
    InputDecoder decoder(meta);
    DecodedInput out;
    decoder.Feed("\xc3", 1, out);
    EXPECT_TRUE(decoder.Waiting()) << "a lead byte alone waits for the delay";
    decoder.Feed("\xa9", 1, out);
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(Bytes(out.keys), "130");
}

// The Esc Tab that gives 27 9 without a table becomes Shift-Tab, 0 15, once the table lists it.
// The final 'x' proves that the '$' ended its sequence and was not typed.
TEST(InputDecoder, TableSequencesComeFirst) {
    DecoderOptions options;
    options.sequences = {
        {"\x1b\t", ExtendedKey(15)}, {"\x1b[25~", ExtendedKey(86)}, {"\x1bOM", 13}, {"\x1b[24$", ExtendedKey(93)}};
    // rxvt's Shift-F10 ends in '$', which elsewhere does not end a sequence.
    EXPECT_EQ(Decode("\x1b\t\x1b[25~\x1bOM\x1b[24$x", options), "0 15 0 86 13 0 93 120");
}

TEST(InputDecoder, EscWaitsOnlyForASequence) {
    InputDecoder decoder;
    // Feed and Timeout append to this object, so each later expectation repeats the bytes of the
    // earlier ones.
    DecodedInput out;
    decoder.Feed('\x1b', out);
    EXPECT_TRUE(decoder.Waiting());
    EXPECT_TRUE(out.keys.empty());
    decoder.Feed('[', out);
    decoder.Feed('A', out);
    // The final 'A' completes the sequence by itself, so the arrow does not have to wait for the
    // delay.
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(Bytes(out.keys), "0 72");
    decoder.Feed('x', out);
    decoder.Timeout(out);  // nothing held: no Esc appears
    EXPECT_EQ(Bytes(out.keys), "0 72 120");
}

TEST(InputDecoder, SequenceSplitAcrossReads) {
    InputDecoder decoder;
    DecodedInput out;
    // Feeding single bytes makes the decoder carry its state from call to call, through a key
    // sequence and then a mouse report, which goes to out.mouse and adds nothing to keys.
    for (char c : std::string("\x1b[1;5P\x1b[<0;3;4M")) decoder.Feed(uint8_t(c), out);
    EXPECT_EQ(Bytes(out.keys), "0 94");
    ASSERT_EQ(out.mouse.size(), 1u);
}

// No timeout is applied here, so only reports completed by their own bytes are returned.
std::vector<MouseReport> Mouse(const std::string& input) {
    InputDecoder decoder;
    DecodedInput out;
    decoder.Feed(input.data(), input.size(), out);
    return out.mouse;
}

// Writes each report as (column,row,buttons), with the position counted from 0. The buttons are a
// sum: 1 for left, 2 for right, 4 for middle.
std::string Reports(const std::vector<MouseReport>& reports) {
    std::string text;
    for (const MouseReport& r : reports)
        text += "(" + std::to_string(r.column) + "," + std::to_string(r.row) + "," + std::to_string(r.buttons) + ")";
    return text;
}

// A report names one button, while the decoder keeps the sum of those held: left gives 1, right
// then 3, and releasing left leaves 2. Adding 32 to the code marks motion, so 34 is a drag with
// the right button and 35 is motion with none. The wheel codes 64 and 65 give a position but no
// button. Code 20 is the left button with Shift, 4, and Ctrl, 16.
TEST(InputDecoder, SgrMouseReports) {
    // Left down, right down, motion, left up, right up; middle; wheel.
    EXPECT_EQ(Reports(Mouse("\x1b[<0;5;3M\x1b[<2;5;3M\x1b[<34;9;4M\x1b[<0;9;4m\x1b[<2;9;4m")),
              "(4,2,1)(4,2,3)(8,3,3)(8,3,2)(8,3,0)");
    EXPECT_EQ(Reports(Mouse("\x1b[<1;1;1M\x1b[<1;1;1m\x1b[<35;80;25M\x1b[<64;2;2M\x1b[<65;2;2M")),
              "(0,0,4)(0,0,0)(79,24,0)(1,1,0)(1,1,0)");
    // Shift, Alt, Ctrl held with a click change nothing.
    EXPECT_EQ(Reports(Mouse("\x1b[<20;3;3M\x1b[<20;3;3m")), "(2,2,1)(2,2,0)");
}

// In "\"%#" the quote is 34, code 2 for the right button, '%' is 37, column 5, and '#' is 35, row
// 3, giving (4,2) from 0. Code 3, the '#' byte, is a release that does not say which button, so it
// clears both held ones.
TEST(InputDecoder, X10MouseReports) {
    // Button byte 32 + code, then column and row + 32, counted from 1.
    EXPECT_EQ(Reports(Mouse("\x1b[M !!\x1b[M\"%#\x1b[M#%#")), "(0,0,1)(4,2,3)(4,2,0)");
}

TEST(InputDecoder, BrokenMouseReportsAreDropped) {
    // In turn: a column of 0 where counting starts at 1, two parameters, four parameters, and a
    // letter in place of the button code.
    EXPECT_EQ(Reports(Mouse("\x1b[<0;0;5M\x1b[<0;5M\x1b[<0;1;1;1M\x1b[<a;1;1M")), "");
    // A valid report leaves no bytes among the keys either.
    EXPECT_EQ(Decode("\x1b[<0;3;3Mx"), "120");
}

TEST(InputDecoder, MouseClickEndsAltDigits) {
    InputDecoder decoder;
    DecodedInput out;
    std::string input =
        "\x1b"
        "6\x1b"
        "6\x1b[<35;2;2M";
    decoder.Feed(input.data(), input.size(), out);
    EXPECT_EQ(out.keys, "");  // motion is not input that ends the number
    // The same decoder still holds the 66 typed with Alt. This press ends the number, so it comes
    // out without a further key or a timeout.
    input = "\x1b[<0;2;2M";
    decoder.Feed(input.data(), input.size(), out);
    EXPECT_EQ(Bytes(out.keys), "66");
}

}  // namespace
