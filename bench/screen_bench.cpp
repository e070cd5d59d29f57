// What one key costs on the editor's own screens, from its bytes to the
// terminal being up to date: decoded, taken by the screen's key loop,
// drawn, sent. The element list runs on the bench machine with the bundled
// catalogue and the demo scheme; keys lead it to the screen measured, two
// keys are typed in turn while the clock runs, and keys lead back out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_counters.h"
#include "bench_machine.h"
#include "catalogue/text_catalogue.h"
#include "colour/live_preview.h"
#include "elements/element_list.h"
#include "frame/main_menu.h"
#include "frame/program_entry.h"
#include "input/key_codes.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"
#include "write_calls.h"

namespace {

constexpr int StatementList = 9, Module = 10;
constexpr int BodyItem = 2;

// The editor after start-up, on its main screen.
void StartEditor() {
    // The base names of palox.tex and demo.hkf, found as the program finds
    // files named in another case.
    char program[] = "hkfedit", catalogue[] = HKF_BINARY_DIR "/palox", scheme[] = HKF_BINARY_DIR "/demo";
    char* argv[] = {program, catalogue, scheme, nullptr};
    if (!StartUp(3, argv)) {
        std::fprintf(stderr, "terminal_bench: cannot read %s\n", SchemeFileName.c_str());
        std::exit(1);
    }
    DrawMainScreen();
}

// The keys of one run, as the terminal sends them.
struct Session {
    std::vector<std::string> opening;  // from the element list to the state measured
    std::string forth, back;           // typed in turn while measured
    std::vector<std::string> leaving;  // back out of the element list
    // Whether the editor stands where the measurement wants it.
    bool (*arrived)(const uint8_t* video) = nullptr;
};

std::vector<std::string> Times(int count, const std::string& key) {
    return std::vector<std::string>(size_t(count), key);
}

std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Types a session's keys whenever the editor waits; each measured key ends
// when the editor waits again and the terminal has had the last byte of
// what it sent. Without a state, types the two measured keys once and
// keeps what each sent.
class Typist {
public:
    Typist(benchmark::State* benchState, BenchMachine& benchMachine, const Session& keys)
        : state(benchState), machine(benchMachine), session(keys) {}

    std::string Next() {
        if (phase == Opening && step < session.opening.size()) return session.opening[step++];
        if (phase == Opening) Arrive();
        if (phase == Measuring) {
            if (typed > 0) Count();
            if (state ? state->KeepRunning() : typed < 2) return ++typed % 2 ? session.forth : session.back;
            phase = Leaving;
            step = 0;
            // Back where the session's way out starts.
            if (typed % 2) return session.back;
        }
        if (step < session.leaving.size()) return session.leaving[step++];
        std::fputs("terminal_bench: the editor waits for more keys than the session holds\n", stderr);
        std::abort();
    }

    size_t bytes = 0;
    size_t firstBytes = 0;            // the first measured key, from the state the opening left
    long writes = 0;                  // write calls that reached the terminal
    long cells = 0;                   // cells changed by the measured keys
    long unchanged = 0;               // measured keys that changed nothing
    bool lost = false;                // the opening keys did not reach the state measured
    std::vector<std::string> frames;  // what each key sent, without a state

private:
    enum Phase { Opening, Measuring, Leaving };

    void Arrive() {
        lost = session.arrived && !session.arrived(machine.VideoMemory());
        machine.TakeBytes();
        if (!state) machine.TakeText();
        TakeWriteCalls();
        phase = Measuring;
    }

    void Count() {
        if (state) {
            size_t sent = machine.TakeBytes();
            if (typed == 1) firstBytes = sent;
            bytes += sent;
        } else
            frames.push_back(machine.TakeText());
        writes += TakeWriteCalls();
        cells += machine.LastChangedCells();
        if (machine.LastChangedCells() == 0) ++unchanged;
    }

    benchmark::State* state;
    BenchMachine& machine;
    const Session& session;
    Phase phase = Opening;
    size_t step = 0;
    long typed = 0;
};

struct Keys {
    std::string down = TerminfoKey("kcud1"), up = TerminfoKey("kcuu1");
    std::string left = TerminfoKey("kcub1"), right = TerminfoKey("kcuf1");
    std::string enter = "\r", esc = "\x1b";
};

using SessionBuilder = Session (*)(const Keys& keys);

// Runs the editor through a session on the machine; false (with the state
// told) when it went wrong.
bool Run(benchmark::State& state, BenchMachine& machine, Typist& typist) {
    StartEditor();
    machine.TypeWith([&typist] { return typist.Next(); });
    int result = RunElementList();
    UnloadTextCatalogue();
    if (typist.lost)
        state.SkipWithError("the keys did not reach the screen measured");
    else if (typist.unchanged)
        state.SkipWithError("a measured key changed nothing on the screen");
    else if (result != KeyRight)
        state.SkipWithError("the element list did not end with Right");
    else
        return true;
    return false;
}

// One run: the editor starts on a fresh machine and types the session
// (built once the machine's terminal can name the keys).
void RunSession(benchmark::State& state, SessionBuilder build, const char* term) {
    BenchMachine machine(term);
    const Session session = build(Keys());
    Typist typist(&state, machine, session);
    if (!Run(state, machine, typist)) return;
    BytesPerIteration(state, typist.bytes);
    state.counters["first"] = double(typist.firstBytes);
    state.counters["writes"] = benchmark::Counter(double(typist.writes), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = benchmark::Counter(double(typist.cells), benchmark::Counter::kAvgIterations);
}

// The same keys answered by a program that only writes: the editor's frames
// for the two keys, recorded once, each sent in one write, until the
// terminal has had the last byte.
void AnswerSession(benchmark::State& state, SessionBuilder build, const char* term) {
    BenchMachine machine(term);
    const Session session = build(Keys());
    Typist typist(nullptr, machine, session);
    if (!Run(state, machine, typist)) return;
    if (typist.frames.size() != 2) return state.SkipWithError("the session did not record two frames");
    size_t bytes = 0, key = 0;
    for (auto _ : state) {
        machine.Answer(typist.frames[key++ % 2]);
        bytes += machine.TakeBytes();
    }
    BytesPerIteration(state, bytes);
}

// Element index from the top of the element list, then Enter.
std::vector<std::string> OpenElement(const Keys& keys, int element) {
    return Then(Times(element, keys.down), {keys.enter});
}

bool ColourTableOnBody(const uint8_t* video) {
    // The table's top left corner, on a row above every element menu.
    constexpr int Corner = (4 * ScreenColumns + 3) * 2;
    return CurrentElement == StatementList && CurrentItem == BodyItem && video[Corner] == 0xDA;
}

bool OnStatementListScreen(const uint8_t*) { return CurrentElement == StatementList; }
bool OnModuleScreen(const uint8_t*) { return CurrentElement == Module; }

// The colour table on the statement list's body colour (its second line),
// its cursor on light grey on blue (row 1, column 7): every step previews
// the body, the largest region there is, and repaints the colours inside it.
std::vector<std::string> BodyColourTable(const Keys& keys) {
    std::vector<std::string> opening = Then(OpenElement(keys, StatementList), {keys.down, keys.enter});
    opening = Then(opening, Times(7, keys.left));
    opening = Then(opening, Times(15, keys.up));
    opening = Then(opening, {keys.down});
    return Then(opening, Times(7, keys.right));
}

// Left and Right: the foreground changes (brown, light grey).
Session BodyForegroundPreview(const Keys& keys) {
    Session session;
    session.opening = BodyColourTable(keys);
    session.forth = keys.left;
    session.back = keys.right;
    session.leaving = {keys.esc, keys.esc, keys.right};
    session.arrived = ColourTableOnBody;
    return session;
}

// Down and Up: the background changes too (green, blue).
Session BodyBackgroundPreview(const Keys& keys) {
    Session session = BodyForegroundPreview(keys);
    session.forth = keys.down;
    session.back = keys.up;
    return session;
}

// The bar between the first two lines of the statement list's screen.
Session StatementListBar(const Keys& keys) {
    Session session;
    session.opening = OpenElement(keys, StatementList);
    session.forth = keys.down;
    session.back = keys.up;
    session.leaving = {keys.esc, keys.right};
    session.arrived = OnStatementListScreen;
    return session;
}

// The bar onto and off the module screen's detail line: the detail window
// opens over the sample, and the sample is drawn again when it closes.
Session ModuleDetailLineBar(const Keys& keys) {
    Session session;
    session.opening = Then(OpenElement(keys, Module), Times(6, keys.down));
    session.forth = keys.down;
    session.back = keys.up;
    session.leaving = {keys.esc, keys.right};
    session.arrived = OnModuleScreen;
    return session;
}

// The colour table on the statement list's body colour opened with Enter
// and closed with Esc.
Session ColourTableOpenClose(const Keys& keys) {
    Session session;
    session.opening = Then(OpenElement(keys, StatementList), {keys.down});
    session.forth = keys.enter;
    session.back = keys.esc;
    session.leaving = {keys.esc, keys.right};
    session.arrived = OnStatementListScreen;
    return session;
}

// Every element's screen and colour table in turn, on a terminal with
// synchronized updates: every frame must be one synchronized update. Runs
// once; fails when a frame is not wrapped in the marks or something is
// sent between frames.
void SynchronizedWalk(benchmark::State& state) {
    BenchMachine machine;
    machine.Synchronize();
    Keys keys;
    std::vector<std::string> walk;
    for (int element = 0; element < 16; ++element)
        walk = Then(walk, {keys.enter, keys.down, keys.enter, keys.esc, keys.esc, keys.down});
    size_t step = 0;
    int wayOut = 0;
    machine.TypeWith([&]() -> std::string {
        if (step < walk.size()) return walk[step++];
        if (++wayOut > 20) {
            std::fputs("terminal_bench: the walk does not end\n", stderr);
            std::abort();
        }
        return wayOut % 2 ? keys.esc : keys.right;
    });
    for (auto _ : state) {
        StartEditor();
        RunElementList();
        UnloadTextCatalogue();
    }
    if (machine.Frames() < 32) return state.SkipWithError("the walk drew too few frames");
    if (machine.UnwrappedFrames()) return state.SkipWithError("a frame was not one synchronized update");
    state.counters["frames"] = double(machine.Frames());
}

constexpr const char* Xterm = "xterm-256color";
constexpr const char* Tmux = "tmux-256color";

}  // namespace

BENCHMARK_CAPTURE(RunSession, PreviewBodyForeground, BodyForegroundPreview, Xterm);
BENCHMARK_CAPTURE(RunSession, PreviewBodyBackground, BodyBackgroundPreview, Xterm);
BENCHMARK_CAPTURE(RunSession, ElementScreenBar, StatementListBar, Xterm);
BENCHMARK_CAPTURE(RunSession, ElementScreenBar_tmux, StatementListBar, Tmux);
BENCHMARK_CAPTURE(RunSession, ModuleDetailBar, ModuleDetailLineBar, Xterm);
BENCHMARK_CAPTURE(RunSession, ColourTableOpenClose, ColourTableOpenClose, Xterm);
BENCHMARK(SynchronizedWalk)->Iterations(1);
BENCHMARK_CAPTURE(AnswerSession, PreviewBodyForeground, BodyForegroundPreview, Xterm);
BENCHMARK_CAPTURE(AnswerSession, ElementScreenBar, StatementListBar, Xterm);
BENCHMARK_CAPTURE(AnswerSession, ColourTableOpenClose, ColourTableOpenClose, Xterm);
