// What the display sends to a terminal for typical screen changes, and the
// CPU time from a keystroke's bytes to the terminal being up to date. The
// terminal is a pseudo-terminal; its bytes are counted. First frames are
// measured for xterm-256color (which can repeat a character) and
// tmux-256color (which cannot), on a busy made-up screen and on the
// editor's own screens drawn with the bundled catalogue and demo scheme.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_counters.h"
#include "bench_machine.h"
#include "frame/program_entry.h"
#include "platform/scripted_machine.h"
#include "platform/terminal/display.h"
#include "platform/terminal/input_decoder.h"
#include "pty_screen.h"

namespace {

constexpr int BarWidth = 24, BarColumn = 28, BarTop = 5, BarRows = 14;

// A busy screen: a title line, a framed list, text whose colour changes
// every few cells, a bottom line.
struct BusyScreen {
    uint8_t video[VideoMemoryBytes];
    int barRow = BarTop;

    BusyScreen() {
        const uint8_t colours[] = {0x1F, 0x1E, 0x30, 0x4F, 0x2A, 0x07, 0x5E, 0x6F, 0x0B, 0x71, 0x3C, 0x0D};
        const char text[] = "LD I 1.0 AND M 4.2 =Q 0.1 ";
        for (int row = 0; row < ScreenRows; ++row)
            for (int column = 0; column < ScreenColumns; ++column) {
                uint8_t* cell = video + (row * ScreenColumns + column) * 2;
                cell[0] = uint8_t(text[(row * 7 + column) % (sizeof text - 1)]);
                cell[1] = colours[(row + column / 6) % sizeof colours];
                if (column == 0 || column == ScreenColumns - 1) cell[0] = 0xBA;
                if (row == 0) cell[1] = 0x70;
                if (row == ScreenRows - 1) cell[1] = 0x0F;
            }
        for (int row = BarTop; row < BarTop + BarRows; ++row) Paint(row, 0x07);
        Paint(barRow, 0x0E);
    }
    void Paint(int row, uint8_t attribute) {
        for (int column = BarColumn; column < BarColumn + BarWidth; ++column)
            video[(row * ScreenColumns + column) * 2 + 1] = attribute;
    }
    // Down in a list: the bar moves one row.
    void MoveBar() {
        Paint(barRow, 0x07);
        barRow = barRow + 1 < BarTop + BarRows ? barRow + 1 : BarTop;
        Paint(barRow, 0x0E);
    }
};

// The editor's screen after the given keys, drawn on the scripted machine
// in a scratch directory holding the bundled catalogue and demo scheme.
std::vector<uint8_t> EditorScreen(const std::string& keys) {
    namespace fs = std::filesystem;
    fs::path previous = fs::current_path();
    char pattern[] = "/tmp/hkf-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    fs::copy_file(fs::path(HKF_BINARY_DIR) / "palox.tex", fs::path(pattern) / "palox.TEX");
    fs::copy_file(fs::path(HKF_BINARY_DIR) / "demo.hkf", fs::path(pattern) / "demo.HKF");
    fs::current_path(pattern);
    std::vector<uint8_t> video;
    {
        InstalledScriptedMachine machine;
        machine.Keys(keys);
        char name[] = "hkfedit", catalogue[] = "palox", scheme[] = "demo";
        char* argv[] = {name, catalogue, scheme};
        try {
            RunProgram(3, argv);
        } catch (const ScriptExhausted&) {
        } catch (const ScriptedExit&) {}
        video.assign(machine.video, machine.video + VideoMemoryBytes);
    }
    fs::current_path(previous);
    fs::remove_all(pattern);
    return video;
}

const std::string Right("\0\x4D", 2);

// The whole screen drawn from nothing on the named terminal.
void FirstFrameOf(benchmark::State& state, const char* term, const uint8_t* video) {
    PtyScreen pty(term, ScreenRows, ScreenColumns);
    FrameDiff shown;  // the image on the terminal
    TerminalDisplay display{shown};
    display.Start(ColourDepth::Full256, pty.OutputFd());
    AskAsRecorded(pty, display, term);
    pty.TakeCount();
    size_t bytes = 0;
    for (auto _ : state) {
        display.Invalidate();
        display.Show(video, 0, 0);
        bytes += pty.TakeCount();
    }
    BytesPerIteration(state, bytes);
}

void FirstFrame(benchmark::State& state, const char* term) { FirstFrameOf(state, term, BusyScreen().video); }

void FirstFrameEditor(benchmark::State& state, const char* term, const std::string& keys) {
    std::vector<uint8_t> video = EditorScreen(keys);
    FirstFrameOf(state, term, video.data());
}

struct Setup {
    PtyScreen pty{"xterm-256color", 25, 80};
    FrameDiff shown;  // the image on the terminal
    TerminalDisplay display{shown};
    BusyScreen screen;
    Setup() {
        display.Start(ColourDepth::Full256, pty.OutputFd());
        AskAsRecorded(pty, display, "xterm-256color");
        display.Show(screen.video, 0, 0);
        pty.TakeCount();
    }
};

void OneAttribute(benchmark::State& state) {
    Setup s;
    size_t bytes = 0;
    uint8_t* attribute = s.screen.video + (12 * 80 + 40) * 2 + 1;
    for (auto _ : state) {
        *attribute ^= 0x40;
        s.display.Show(s.screen.video, 0, 0);
        bytes += s.pty.TakeCount();
    }
    BytesPerIteration(state, bytes);
}

void Bar24(benchmark::State& state) {
    Setup s;
    size_t bytes = 0;
    bool lit = true;
    for (auto _ : state) {
        lit = !lit;
        s.screen.Paint(s.screen.barRow, lit ? 0x0E : 0x07);
        s.display.Show(s.screen.video, 0, 0);
        bytes += s.pty.TakeCount();
    }
    BytesPerIteration(state, bytes);
}

// Down arrow in: decoded, the bar moved, the terminal brought up to date.
void Keystroke(benchmark::State& state) {
    Setup s;
    s.pty.Keep(false);
    InputDecoder decoder;
    DecodedInput input;
    const char down[] = "\x1b[B";
    for (auto _ : state) {
        decoder.Feed(down, sizeof down - 1, input);
        if (input.keys.size() == 2 && input.keys[1] == 80) s.screen.MoveBar();
        input.keys.clear();
        s.display.Show(s.screen.video, s.screen.barRow, BarColumn);
    }
    BytesPerIteration(state, s.pty.TakeCount());
}

}  // namespace

BENCHMARK_CAPTURE(FirstFrame, xterm, "xterm-256color");
BENCHMARK_CAPTURE(FirstFrame, tmux, "tmux-256color");
BENCHMARK_CAPTURE(FirstFrameEditor, ElementList_xterm, "xterm-256color", "");
BENCHMARK_CAPTURE(FirstFrameEditor, ElementList_tmux, "tmux-256color", "");
BENCHMARK_CAPTURE(FirstFrameEditor, Settings_xterm, "xterm-256color", Right);
BENCHMARK_CAPTURE(FirstFrameEditor, Settings_tmux, "tmux-256color", Right);
BENCHMARK(OneAttribute);
BENCHMARK(Bar24);
BENCHMARK(Keystroke);
BENCHMARK_MAIN();
