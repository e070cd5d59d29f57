#include "platform/scripted_machine.h"

#include <fstream>
#include <iterator>
#include <set>

namespace {

// Every block the scripted machine has handed out and not yet taken back,
// for the whole process: a test that ends with a window open leaves its
// block here, where it is still the machine's memory and not a leak of the
// host. Tests count real leaks with blocksInUse.
std::set<void*>& LiveBlocks() {
    // The set is never deleted, so it outlives every machine and still holds its blocks when the
    // process ends.
    static auto* blocks = new std::set<void*>;
    return *blocks;
}

}  // namespace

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

void ScriptedMachine::NoteDirectoryCommit(const char* name) {
    std::ifstream file(name, std::ios::binary);
    flushedDirectories.push_back({name, std::string(std::istreambuf_iterator<char>(file), {})});
}

int ScriptedMachine::CommitDirectory(const char* name) {
    NoteDirectoryCommit(name);
    return Machine::CommitDirectory(name);
}

void* ScriptedMachine::AllocParagraphs(uint16_t paragraphs) {
    void* block = Machine::AllocParagraphs(paragraphs);
    if (block) {
        ++blocksInUse;
        LiveBlocks().insert(block);
    }
    return block;
}

int ScriptedMachine::FreeParagraphs(void* block) {
    // A block that is not in the set, such as null or one already freed, is answered with 1 and
    // never reaches Machine, so blocksInUse is not lowered twice.
    if (!LiveBlocks().erase(block)) return 1;
    --blocksInUse;
    return Machine::FreeParagraphs(block);
}

// One step need not bring a byte, as with mouse steps, so the wait repeats. With the script used
// up, Idle throws and ends the loop.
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
    // Counted before the check, so the call that finds the script empty is included.
    ++idleCalls;
    if (script.empty()) throw ScriptExhausted{};
    // A copy is needed, because pop_front destroys the element that front refers to.
    Step step = script.front();
    script.pop_front();
    switch (step.kind) {
    case Step::Bytes:
        for (char c : step.bytes) keys.push_back(uint8_t(c));
        break;
    case Step::Move:
        // Moves add to the position, while MouseSetPosition sets it outright; no limits are
        // applied to either.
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
