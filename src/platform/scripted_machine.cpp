#include "platform/scripted_machine.h"

#include "platform/program_host.h"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Every block the scripted machine has handed out and not yet taken back,
// for the whole process: a test that ends with a window open leaves its
// block here, where it is still the machine's memory and not a leak of the
// host. Tests count real leaks with blocksInUse.
std::set<void*>& LiveBlocks() {
    static auto* blocks = new std::set<void*>;
    return *blocks;
}

}  // namespace

// Counts one use of a service; false once its allowance is spent, with
// the faults' errno set.
bool ScriptedMachine::Allowed(int& allowance) {
    faulted = allowance == 0;
    if (allowance < 0) return true;
    if (faulted) {
        errno = faults.error;
        return false;
    }
    --allowance;
    return true;
}

const char* ScriptedMachine::FileErrorText() {
    return faulted ? std::strerror(faults.error) : Machine::FileErrorText();
}

ScriptedMachine::ScriptedMachine() = default;
ScriptedMachine::~ScriptedMachine() = default;

void ScriptedMachine::Keys(const std::string& bytes) { script.push_back({Step::Bytes, bytes}); }

void ScriptedMachine::MouseMove(int dx, int dy) {
    Step step{Step::Move, {}};
    step.dx = dx;
    step.dy = dy;
    script.push_back(step);
}

void ScriptedMachine::MouseButtons(int buttons) {
    Step step{Step::Buttons, {}};
    step.buttons = buttons;
    script.push_back(step);
}

int ScriptedMachine::OpenFile(const char* name) { return Allowed(faults.opens) ? Machine::OpenFile(name) : -1; }

int ScriptedMachine::CreateFile(const char* name) { return Allowed(faults.creations) ? Machine::CreateFile(name) : -1; }

int ScriptedMachine::CreateNewFile(const char* name) {
    return Allowed(faults.creations) ? Machine::CreateNewFile(name) : -1;
}

int ScriptedMachine::CreateTempFile(const char* beside, std::string* tempName) {
    if (!Allowed(faults.creations)) return -1;
    int handle = Machine::CreateTempFile(beside, tempName);
    RaiseAt(FileStep::Create);
    return handle;
}

long ScriptedMachine::ReadFile(int handle, void* buffer, uint32_t count) {
    if (Allowed(faults.reads)) return Machine::ReadFile(handle, buffer, count);
    if (!faults.shortRead) return -1;
    return Machine::ReadFile(handle, buffer, count / 2);
}

void ScriptedMachine::RaiseAt(FileStep step) {
    if (faults.signal == 0 || faults.signalAt != step || faults.signalCall <= 0) return;
    if (--faults.signalCall == 0) ::raise(faults.signal);
}

long ScriptedMachine::WriteFile(int handle, const void* buffer, uint32_t count) {
    RaiseAt(FileStep::Write);
    if (Allowed(faults.writes)) return Machine::WriteFile(handle, buffer, count);
    if (!faults.shortWrite) return -1;
    return Machine::WriteFile(handle, buffer, count / 2);
}

int ScriptedMachine::CommitFile(int handle) {
    RaiseAt(FileStep::Commit);
    return Allowed(faults.commits) ? Machine::CommitFile(handle) : 0;
}

int ScriptedMachine::OpenForRewrite(const char* name) {
    return Allowed(faults.creations) ? Machine::OpenForRewrite(name) : -1;
}

int ScriptedMachine::CutFile(int handle, uint32_t length) {
    RaiseAt(FileStep::Cut);
    return Allowed(faults.cuts) ? Machine::CutFile(handle, length) : 0;
}

int ScriptedMachine::ReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy) {
    if (faults.holdReplacement >= 0) {
        char held = 'h';
        if (::write(faults.holdReplacement, &held, 1) == 1) WaitForEnding();
    }
    return Allowed(faults.replacements) ? Machine::ReplaceFile(handle, from, to, oldCopy) : 0;
}

int ScriptedMachine::CommitDirectory(const char* name) {
    std::ifstream file(name, std::ios::binary);
    flushedDirectories.push_back({name, std::string(std::istreambuf_iterator<char>(file), {})});
    return Allowed(faults.directoryCommits) ? Machine::CommitDirectory(name) : 0;
}

void* ScriptedMachine::AllocParagraphs(uint16_t paragraphs) {
    if (!Allowed(faults.allocations)) return nullptr;
    void* block = Machine::AllocParagraphs(paragraphs);
    if (block) {
        ++blocksInUse;
        LiveBlocks().insert(block);
    }
    return block;
}

int ScriptedMachine::FreeParagraphs(void* block) {
    if (!LiveBlocks().erase(block)) return 1;
    --blocksInUse;
    return Machine::FreeParagraphs(block);
}

uint8_t ScriptedMachine::ConsoleInput() {
    while (keys.empty()) Idle();
    uint8_t byte = keys.front();
    keys.pop_front();
    return byte;
}

void ScriptedMachine::PrintText(const char* text) { printed += text; }

void ScriptedMachine::PrintError(const char* text) { errors += text; }

void ScriptedMachine::Exit(int code) { throw ScriptedExit{code}; }

void ScriptedMachine::SetCursor(int row, int column) {
    cursorRow = row;
    cursorColumn = column;
}

// The program waits: the next step of the script happens.
void ScriptedMachine::Idle() {
    ++idleCalls;
    if (script.empty()) throw ScriptExhausted{};
    Step step = script.front();
    script.pop_front();
    switch (step.kind) {
    case Step::Bytes:
        for (char c : step.bytes) keys.push_back(uint8_t(c));
        break;
    case Step::Move:
        mouseX += step.dx;
        mouseY += step.dy;
        break;
    case Step::Buttons: mouseButtons = step.buttons; break;
    }
}

int ScriptedMachine::MouseReset() {
    mouseButtons = 0;
    return mousePresent ? 1 : 0;
}

void ScriptedMachine::MouseStatus(int* x, int* y, int* buttons) {
    *x = mouseX;
    *y = mouseY;
    *buttons = mouseButtons;
}

void ScriptedMachine::MouseSetPosition(int x, int y) {
    mouseX = x;
    mouseY = y;
}
