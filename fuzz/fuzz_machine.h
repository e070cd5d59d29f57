// The scripted machine as the scheme fuzz target runs the editor on it: the
// video memory between two guard areas, the input's script, no flushing to
// disk, a look at each save, and the memory blocks of one run given back
// when it ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scheme_script.h"
#include "support/faulty_machine.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define HKF_FUZZ_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define HKF_FUZZ_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#endif
#endif
#ifndef HKF_FUZZ_POISON
#define HKF_FUZZ_POISON(at, size) ((void)(at), (void)(size))
#define HKF_FUZZ_UNPOISON(at, size) ((void)(at), (void)(size))
#endif

// The VideoMemoryBytes of video memory with a guard area on each side. The guards
// hold a pattern and, under AddressSanitizer, are poisoned: a store into
// them stops the run where it happens; without the sanitizer the pattern
// shows it afterwards.
class GuardedVideo {
public:
    static constexpr size_t Guard = 4096;  // a multiple of the sanitizer's 8-byte granule
    static constexpr size_t Size = VideoMemoryBytes;
    static constexpr uint8_t Pattern = 0xA5;

    // Fills and poisons the guards; once per process.
    static void Prepare() {
        std::memset(bytes, Pattern, sizeof bytes);
        Poison();
    }
    static uint8_t* Image() { return bytes + Guard; }
    // True when no byte of either guard changed: a store that escaped the
    // sanitizer, such as one by the kernel.
    static bool GuardsIntact() {
        HKF_FUZZ_UNPOISON(bytes, Guard);
        HKF_FUZZ_UNPOISON(bytes + Guard + Size, Guard);
        bool intact = true;
        for (size_t i = 0; i < Guard; ++i)
            if (bytes[i] != Pattern || bytes[Guard + Size + i] != Pattern) intact = false;
        Poison();
        return intact;
    }

private:
    static void Poison() {
        HKF_FUZZ_POISON(bytes, Guard);
        HKF_FUZZ_POISON(bytes + Guard + Size, Guard);
    }
    alignas(8) static inline uint8_t bytes[Guard + Size + Guard];
};

// The scripted machine of the scheme target: its script is the input's,
// handed over one step each time the program waits, with the exit steps
// after it; fault steps set the switches as they come.
class FuzzMachine : public InstalledFaultyMachine {
public:
    explicit FuzzMachine(std::vector<ScriptStep> script) : steps(std::move(script)) {
        std::memset(GuardedVideo::Image(), 0, GuardedVideo::Size);
    }

    // Applies the fault steps at the start of the script before the
    // program runs, so that they reach its start-up.
    void FaultsFirst() {
        while (next < steps.size() && steps[next].kind == ScriptStep::Fault) SetFault(faults, steps[next++]);
    }

    uint8_t* VideoMemory() override { return GuardedVideo::Image(); }
    // Flushing to disk adds nothing here and costs most of the run time.
    int CommitFile(int) override { return Spend(faults.commits); }
    int ReplaceFile(int*, const char* from, const char* to, std::string*) override {
        Saving();
        if (!Spend(faults.replacements) || std::rename(from, to) != 0) return 0;
        ++replacements;
        return 1;
    }
    int OpenForRewrite(const char* name) override {
        Saving();
        return FaultyMachine::OpenForRewrite(name);
    }

    void* AllocParagraphs(uint16_t paragraphs) override {
        void* block = FaultyMachine::AllocParagraphs(paragraphs);
        if (block) held.insert(block);
        return block;
    }
    int FreeParagraphs(void* block) override {
        held.erase(block);
        return ScriptedMachine::FreeParagraphs(block);
    }
    // Gives back what a run that stopped inside a screen still holds;
    // returns how many blocks that was.
    int FreeHeldBlocks() {
        int count = int(held.size());
        for (void* block : held) ScriptedMachine::FreeParagraphs(block);
        held.clear();
        return count;
    }

    void Idle() override {
        for (;;) {
            if (next == steps.size()) {
                if (ending) break;
                ending = true;
                std::vector<ScriptStep> exit = ExitSteps();
                steps.insert(steps.end(), exit.begin(), exit.end());
            }
            ScriptStep step = steps[next++];
            if (step.kind == ScriptStep::Fault) {
                SetFault(faults, step);
                continue;
            }
            Hand(step);
            break;
        }
        ScriptedMachine::Idle();  // the step handed over, or the end of the script
    }

    // Called as a save puts its file in place: what the program is saving.
    std::function<void()> Saving = [] {};
    int replacements = 0;  // files that a save put in place by renaming
    bool ending = false;   // the exit steps have begun

private:
    static int Spend(int& allowance) {
        if (allowance < 0) return 1;
        if (allowance == 0) return 0;
        --allowance;
        return 1;
    }
    void Hand(const ScriptStep& step) {
        switch (step.kind) {
        case ScriptStep::Keys: Keys(step.keys); break;
        case ScriptStep::Move:
            if (step.toPoint)
                MouseMove(step.dx - mouseX, step.dy - mouseY);
            else
                MouseMove(step.dx, step.dy);
            break;
        default: MouseButtons(step.buttons); break;
        }
    }

    std::vector<ScriptStep> steps;
    size_t next = 0;
    std::set<void*> held;
};
