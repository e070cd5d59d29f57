// Fuzzes the editor with a scheme file and a key and mouse script, both
// from the input: the whole program on the scripted machine with the
// bundled catalogue. The input is
//
//   a byte of options: bit 0 a mouse, bit 1 the scheme has a second hard
//   link, bit 2 the program is given a symbolic link to it, bit 3 the
//   short settings form, bit 4 fault steps at the start of the script reach
//   the start-up, bit 5 there is no scheme file (the bytes are skipped),
//   bit 7 the scheme's length follows (two bytes, low first, modulo 4096),
//   else it is 1326 bytes;
//   the scheme file;
//   the script (scheme_script.h), after which the program is led out
//   through the exit dialog, saving.
//
// Nothing may be stored outside the video memory, every memory block is
// given back, and the scheme file afterwards is as it was or a scheme that
// the program saved, 1326 bytes; where a rewrite in place failed, a
// complete copy of what was saved lies beside it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "colour/live_preview.h"
#include "frame/program_entry.h"
#include "fuzz_machine.h"
#include "fuzz_scratch.h"
#include "input/event_reader.h"
#include "scheme/colour_scheme.h"
#include "screen/screen_model.h"

namespace {

enum Option {
    WithMouse = 1,
    HardLinked = 2,
    GivenSymbolicLink = 4,
    ShortSettings = 8,
    FaultsAtStart = 16,
    NoSchemeFile = 32,
    LengthFollows = 128,
};

struct FuzzInput {
    int options = 0;
    std::string scheme;
    std::vector<ScriptStep> script;
    bool tourOnly = false;  // the script is the fixed tour and nothing else
};

FuzzInput Split(const uint8_t* data, size_t size) {
    FuzzInput input;
    size_t at = 0;
    if (size > 0) input.options = data[at++];
    size_t length = SchemeFileSize;
    if (input.options & LengthFollows) {
        length = 0;
        if (at < size) length = data[at++];
        if (at < size) length |= size_t(data[at++]) << 8;
        length %= 4096;
    }
    length = std::min(length, size - at);
    input.scheme.assign(reinterpret_cast<const char*>(data + at), length);
    at += length;
    // Without a file the editor starts from its built-in scheme.
    if (input.options & NoSchemeFile) input.scheme.clear();
    input.script = ReadScript(data + at, size - at);
    input.tourOnly = size - at == 1 && data[at] == TourByte;
    return input;
}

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

std::string SchemePath() { return FuzzScratch() + "/in.HKF"; }
std::string SecondLink() { return FuzzScratch() + "/in2.HKF"; }

// Writes the scheme file and the links the options ask for; returns the
// name the program is given, without its extension.
std::string PlaceScheme(const FuzzInput& input) {
    if (!(input.options & NoSchemeFile))
        WriteFuzzInput("in.HKF", reinterpret_cast<const uint8_t*>(input.scheme.data()), input.scheme.size());
    if ((input.options & (HardLinked | NoSchemeFile)) == HardLinked &&
        ::link(SchemePath().c_str(), SecondLink().c_str()) != 0)
        std::abort();
    if (!(input.options & GivenSymbolicLink)) return FuzzScratch() + "/in";
    if (::symlink("in.HKF", (FuzzScratch() + "/ln.HKF").c_str()) != 0) std::abort();
    return FuzzScratch() + "/ln";
}

// The program's result: the code it exited with, or -1 when it was still
// waiting when the script ran out.
int RunEditor(FuzzMachine& machine, const FuzzInput& input) {
    std::string catalogueArgument = FuzzScratch() + "/palox";
    std::string schemeArgument = PlaceScheme(input);
    std::string keepArgument = "@";
    char* argv[] = {const_cast<char*>("hkfedit"), catalogueArgument.data(), schemeArgument.data(), keepArgument.data(),
                    nullptr};
    machine.mousePresent = input.options & WithMouse;
    try {
        RunProgram(input.options & ShortSettings ? 4 : 3, argv);
    } catch (const ScriptedExit& exit) {
        return exit.code;
    } catch (const ScriptExhausted&) {}
    return -1;
}

// Whether the file is one of the schemes saved.
bool IsSaved(const std::string& bytes, const std::vector<std::string>& saved) {
    for (const std::string& scheme : saved)
        if (bytes == scheme) return true;
    return false;
}

// A copy of a save beside the scheme, as a rewrite in place leaves it when
// it fails.
bool CopyBeside(const std::vector<std::string>& saved) {
    for (const auto& entry : std::filesystem::directory_iterator(FuzzScratch()))
        if (entry.path().filename().string().rfind(".in.HKF.hkf-", 0) == 0 &&
            IsSaved(ReadWholeFile(entry.path().string()), saved))
            return true;
    return false;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_ino == second.st_ino;
}

// Leaves the scratch directory with the catalogue only.
void ClearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzScratch()))
        if (entry.path().filename() != "palox.TEX") std::filesystem::remove(entry.path(), ignored);
}

void CheckSchemeFile(const FuzzInput& input, const std::vector<std::string>& saved) {
    std::string now = ReadWholeFile(SchemePath());
    if (now != input.scheme && !IsSaved(now, saved)) Check(CopyBeside(saved), "a scheme file neither old nor saved");
    if ((input.options & (HardLinked | NoSchemeFile)) == HardLinked)
        Check(SameFile(SchemePath(), SecondLink()), "the hard link broken");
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
    FuzzInput input = Split(data, size);
    ResetProgramState();
    FuzzMachine machine(input.script);
    bool startFaults =
        (input.options & FaultsAtStart) && !input.script.empty() && input.script.front().kind == ScriptStep::Fault;
    if (startFaults) machine.FaultsFirst();
    std::vector<std::string> saved;
    machine.Saving = [&saved] {
        std::string bytes(SchemeFileSize, '\0');
        EncodeScheme(reinterpret_cast<uint8_t*>(bytes.data()));
        saved.push_back(bytes);
    };
    int code = RunEditor(machine, input);

    Check(GuardedVideo::GuardsIntact(), "a store outside the video memory");
    // Faults in the start-up may end the program there, with a message;
    // later ones never make it print or fail.
    if (!startFaults) {
        Check(code == 0 || code == -1, "an exit code other than 0");
        Check(machine.printed.empty() && machine.errors.empty(), "output on standard output or error");
    }
    // The program ends drawing into the video memory, not into a copy.
    if (code == 0) Check(DrawTarget == reinterpret_cast<ScreenImage*>(GuardedVideo::Image()), "drawing left in a copy");
    // With every element in reach the tour runs to its end and saves.
    if (input.tourOnly && !(input.options & (WithMouse | ShortSettings)) && EveryElementInRange())
        Check(code == 0 && saved.size() == 1 && machine.ScriptDone() && !machine.ending,
              "the tour did not reach the save");
    CheckSchemeFile(input, saved);
    UnloadTextCatalogue();
    int held = machine.FreeHeldBlocks();
    // Every screen the program left gave its block back.
    Check(code != 0 || held == 0, "memory blocks kept after the program ended");
    ClearScratch();
    return 0;
}
