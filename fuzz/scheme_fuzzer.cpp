// Fuzzes the editor with any bytes as its scheme file: the whole program on
// the scripted machine with the bundled catalogue, driven by one fixed
// script through the four main-menu items, the colour tables of the title
// and bottom lines, one element screen of each kind, the settings and key
// line screens, and out through the exit dialog with saving. Nothing may be
// stored outside the video memory, and the saved file is the scheme the
// editor held, whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/text_catalogue.h"
#include "colour/live_preview.h"
#include "frame/program_entry.h"
#include "fuzz_machine.h"
#include "fuzz_scratch.h"
#include "input/event_reader.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"
#include "support/dos_keys.h"

namespace {

// On an element screen's first colour row: the bar one line down, its
// colour table opened, moved one cell and confirmed.
const std::string ChooseOnNextRow = Down + Enter + Right + Enter;

// The script from the start: the element list opens at once with its bar
// on element 0. Each element screen is opened from the list, has one colour
// chosen and is left with Esc; the list keeps its bar, so each step moves
// it on from the last element.
const std::string Script[] = {
    Enter + ChooseOnNextRow + Esc,                          // 0 desktop frame
    Down + Enter + Right + Down + Enter,                    // 1 title line: its colour table
    Down + Enter + Left + Up + Enter,                       // 2 bottom line: its colour table
    Down + Enter + ChooseOnNextRow + Esc,                   // 3 three colours
    Repeat(Down, 2) + Enter + ChooseOnNextRow,              // 5 online
    Repeat(Down, 2) + Enter + ChooseOnNextRow + Esc + Esc,  // its detail screen on row 12
    Repeat(Down, 2) + Enter + ChooseOnNextRow + Esc,        // 7 sequence chart
    Down + Enter + ChooseOnNextRow + Esc,                   // 8 ladder
    Down + Enter + ChooseOnNextRow,                         // 9 statement list
    std::string("\xC8") + "12" + Enter + Esc,               // key 200: the column width
    Down + Enter + ChooseOnNextRow,                         // 10 module
    Repeat(Down, 6) + Enter + ChooseOnNextRow + Esc + Esc,  // its detail screen on row 16
    Right,                                                  // the settings screen
    "45" + Enter + Repeat(Down, 2) + Enter + Down + "n" + Right,
    "x" + Down + "y" + Right,  // the key line screen
    Enter,                     // the exit dialog: save
};

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[2048];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "scheme fuzzer: %s\n", what);
    std::abort();
}

// The state that a fresh process starts with and the program does not set.
void ResetProgramState() {
    PendingKey = 0;
    MousePresent = 0;
    CurrentElement = -1;
    CurrentItem = 0;
    KeepScreen = false;
}

bool EveryElementInRange() {
    for (int element = 0; element < ElementCount; ++element)
        if (!ElementInRange(element)) return false;
    return true;
}

// The program's result: the code it exited with, or -1 when it was still
// waiting when the script ran out.
int RunEditor(FuzzMachine& machine, const std::string& scheme) {
    for (const std::string& step : Script) machine.Keys(step);
    std::string catalogueArgument = FuzzScratch() + "/palox";
    std::string schemeArgument = scheme.substr(0, scheme.size() - 4);
    char* argv[] = {const_cast<char*>("hkfedit"), catalogueArgument.data(), schemeArgument.data(), nullptr};
    try {
        RunProgram(3, argv);
    } catch (const ScriptedExit& exit) {
        return exit.code;
    } catch (const ScriptExhausted&) {}
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeFuzzScratch("hkf-scheme-fuzz");
    GuardedVideo::Prepare();
    std::string catalogue = ReadWholeFile(HKF_FUZZ_CATALOGUE);
    if (catalogue.empty()) {
        std::fprintf(stderr, "scheme fuzzer: no catalogue at %s\n", HKF_FUZZ_CATALOGUE);
        std::abort();
    }
    WriteFuzzInput("palox.TEX", reinterpret_cast<const uint8_t*>(catalogue.data()), catalogue.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string scheme = WriteFuzzInput("in.HKF", data, size);
    ResetProgramState();
    FuzzMachine machine;
    int code = RunEditor(machine, scheme);

    Check(GuardedVideo::GuardsIntact(), "a store outside the video memory");
    Check(code == 0 || code == -1, "an exit code other than 0");
    Check(machine.printed.empty() && machine.errors.empty(), "output on standard output or error");
    // The program ends drawing into the video memory, not into a copy.
    if (code == 0) Check(DrawTarget == reinterpret_cast<ScreenImage*>(GuardedVideo::Image()), "drawing left in a copy");
    // With every element in reach the script runs to its end and saves.
    if (EveryElementInRange())
        Check(code == 0 && machine.replacements == 1 && machine.ScriptDone(), "the script did not reach the save");
    // A scheme that moves an element out of reach leaves that element
    // without a screen, and the rest of the script may then leave without
    // saving. What was saved is the scheme the editor held, at full size.
    if (code == 0 && machine.replacements > 0) {
        uint8_t held[SchemeFileSize];
        EncodeScheme(held);
        std::string saved = ReadWholeFile(SchemeFileName);
        Check(saved.size() == size_t(SchemeFileSize), "a saved file of the wrong size");
        Check(std::memcmp(saved.data(), held, SchemeFileSize) == 0, "a saved file unlike the scheme");
    }
    UnloadTextCatalogue();
    int held = machine.FreeHeldBlocks();
    // Every screen the program left gave its block back.
    Check(code != 0 || held == 0, "memory blocks kept after the program ended");
    return 0;
}
