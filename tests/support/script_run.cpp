/*
 * Turns the exceptions that stop scripted program code into the return values a test compares
 * against.
 */
#include "support/script_run.h"

#include "platform/scripted_machine.h"

int RunScript(const std::function<int()>& run, int* exitCode) {
    try {
        return run();
    } catch (const ScriptExhausted&) {
        return StillWaiting;
    } catch (const ScriptedExit& exit) {
        if (!exitCode) throw;
        *exitCode = exit.code;
        return ProgramEnded;
    }
}
