// The installed machine, and the default services that need nothing of the
// host's system: memory blocks and the standard streams.
#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/machine_internal.h"

namespace {

Machine* Installed = nullptr;

}  // namespace

Machine& CurrentMachine() {
    if (!Installed) {
        std::fputs("hkfedit: no machine installed\n", stderr);
        std::abort();
    }
    return *Installed;
}

// The machine is not owned here: the caller must keep it alive while it is installed. After a
// null, CurrentMachine aborts.
void UseMachine(Machine* machine) { Installed = machine; }

bool SameIgnoringCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    // The loop stops at the end of the shorter string, so ab and abc are told apart here.
    return *a == *b;
}

// malloc(0) may return null, which would look like a refusal, so 0 paragraphs still ask for 16
// bytes.
void* Machine::AllocParagraphs(uint16_t paragraphs) { return std::malloc(paragraphs ? size_t(paragraphs) * 16 : 16); }

int Machine::FreeParagraphs(void* block) {
    std::free(block);
    return 0;
}

void Machine::PrintText(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void Machine::PrintError(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void Machine::KeepScreenOnExit(bool) {}
