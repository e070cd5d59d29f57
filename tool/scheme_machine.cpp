/*
 * Answers the program's calls to Machine with fixed values and no device access, so Exit is the
 * one call with an effect, and UseToolMachine installs a single shared instance.
 */
#include "scheme_machine.h"

#include <cstdlib>

#include "platform/machine.h"

namespace {

class ToolMachine : public Machine {
public:
    uint8_t ConsoleInput() override { return 27; }
    [[noreturn]] void Exit(int code) override { std::exit(code); }
    uint8_t VideoMode() override { return 3; }
    void SetCursor(int, int) override {}
    uint8_t* VideoMemory() override { return video; }
    int KeyWaiting() override { return 0; }
    void Idle() override {}
    int MouseReset() override { return 0; }
    void MouseStatus(int* x, int* y, int* buttons) override { *x = *y = *buttons = 0; }
    void MouseSetPosition(int, int) override {}

private:
    uint8_t video[VideoMemoryBytes] = {};
};

}  // namespace

void UseToolMachine() {
    // Static, so the pointer given to UseMachine stays valid after this function returns.
    static ToolMachine machine;
    UseMachine(&machine);
}
