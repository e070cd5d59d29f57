// hkf_save_probe: the editor on the scripted machine, taken straight to its
// save, for tests that need the editor's save in a process of its own (as
// another user, say). Arguments as hkfedit's. Prints "saved" when the
// program ended after saving (status 0), else the bottom line it shows
// (status 1).
#include <cstdio>
#include <string>

#include "frame/program_entry.h"
#include "platform/scripted_machine.h"

int main(int argc, char** argv) {
    InstalledScriptedMachine machine;
    const std::string right("\0\x4d", 2);
    machine.Keys(right + right + right + "\r");  // the exit dialog's first item saves
    try {
        RunProgram(argc, argv);
    } catch (const ScriptedExit&) {
        std::puts("saved");
        return 0;
    } catch (const ScriptExhausted&) {}
    std::string bottom;
    for (int column = 0; column < 80; ++column) bottom += char(machine.video[24 * 160 + column * 2]);
    bottom.erase(bottom.find_last_not_of(' ') + 1);
    std::puts(bottom.c_str());
    return 1;
}
