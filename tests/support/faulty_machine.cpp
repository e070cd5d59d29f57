/*
 * Puts scripted failures in front of the ScriptedMachine services. A call spends from the
 * allowance for its kind in faults, then either goes on to the base class or returns a failure
 * value. Chosen file steps can also raise a signal, which lands between file operations.
 */
#include "support/faulty_machine.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/program_host.h"

// Counts one use of a service; false once its allowance is spent, with
// the switches' errno set.
bool FaultyMachine::Allowed(int& allowance) {
    // Set anew on each counted call, so FileErrorText speaks for the latest one only.
    faulted = allowance == 0;
    // A negative allowance is unlimited. With 2, two calls pass and the third fails, as do later
    // ones, because the count stays at 0.
    if (allowance < 0) return true;
    if (faulted) {
        errno = faults.error;
        return false;
    }
    --allowance;
    return true;
}

void FaultyMachine::RaiseAt(FileStep step) {
    if (faults.signal == 0 || faults.signalAt != step || faults.signalCall <= 0) return;
    // Counts only calls at the chosen step: signalCall 2 raises on the second, then rests at 0 and
    // never raises again.
    if (--faults.signalCall == 0) ::raise(faults.signal);
}

const char* FaultyMachine::FileErrorText() {
    return faulted ? std::strerror(faults.error) : ScriptedMachine::FileErrorText();
}

int FaultyMachine::OpenFile(const char* name) { return Allowed(faults.opens) ? ScriptedMachine::OpenFile(name) : -1; }

int FaultyMachine::CreateFile(const char* name) {
    return Allowed(faults.creations) ? ScriptedMachine::CreateFile(name) : -1;
}

int FaultyMachine::CreateNewFile(const char* name) {
    return Allowed(faults.creations) ? ScriptedMachine::CreateNewFile(name) : -1;
}

int FaultyMachine::CreateTempFile(const char* beside, std::string* tempName) {
    if (!Allowed(faults.creations)) return -1;
    int handle = ScriptedMachine::CreateTempFile(beside, tempName);
    // Raised after the creation, so the temporary file can already exist when the signal arrives;
    // a refused creation raises nothing.
    RaiseAt(FileStep::Create);
    return handle;
}

long FaultyMachine::ReadFile(int handle, void* buffer, uint32_t count) {
    if (Allowed(faults.reads)) return ScriptedMachine::ReadFile(handle, buffer, count);
    if (!faults.shortRead) return -1;
    // A short read delivers at most half the request: 512 asks for 256, and 1 asks for 0.
    return ScriptedMachine::ReadFile(handle, buffer, count / 2);
}

long FaultyMachine::WriteFile(int handle, const void* buffer, uint32_t count) {
    // Comes before the allowance check, so even a write that is refused counts towards signalCall.
    RaiseAt(FileStep::Write);
    if (Allowed(faults.writes)) return ScriptedMachine::WriteFile(handle, buffer, count);
    if (!faults.shortWrite) return -1;
    return ScriptedMachine::WriteFile(handle, buffer, count / 2);
}

int FaultyMachine::CommitFile(int handle) {
    RaiseAt(FileStep::Commit);
    return Allowed(faults.commits) ? ScriptedMachine::CommitFile(handle) : 0;
}

int FaultyMachine::OpenForRewrite(const char* name) {
    // Draws on the same allowance as the creations.
    return Allowed(faults.creations) ? ScriptedMachine::OpenForRewrite(name) : -1;
}

int FaultyMachine::CutFile(int handle, uint32_t length) {
    RaiseAt(FileStep::Cut);
    return Allowed(faults.cuts) ? ScriptedMachine::CutFile(handle, length) : 0;
}

int FaultyMachine::ReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy) {
    if (faults.holdReplacement >= 0) {
        char held = 'h';
        // The byte tells the reader of this descriptor that the replacement is about to start; if
        // it can't be written, the call goes on without waiting.
        if (::write(faults.holdReplacement, &held, 1) == 1) WaitForEnding();
    }
    return Allowed(faults.replacements) ? ScriptedMachine::ReplaceFile(handle, from, to, oldCopy) : 0;
}

int FaultyMachine::CommitDirectory(const char* name) {
    if (Allowed(faults.directoryCommits)) return ScriptedMachine::CommitDirectory(name);
    // A refused commit is still noted.
    NoteDirectoryCommit(name);
    return 0;
}

void* FaultyMachine::AllocParagraphs(uint16_t paragraphs) {
    return Allowed(faults.allocations) ? ScriptedMachine::AllocParagraphs(paragraphs) : nullptr;
}
