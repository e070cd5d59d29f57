// The scripted machine with fault switches: each file and memory service
// goes to the scripted machine unless its switch makes it fail, with the
// switches' errno, which FileErrorText then gives in words.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/scripted_machine.h"

// The file services at which a signal may be raised; Create raises it just
// after CreateTempFile made its file.
enum class FileStep { None, Create, Write, Cut, Commit };

// How many calls of a service succeed before the next ones fail; -1 is
// "never fail".
struct FaultSwitches {
    int allocations = -1;       // AllocParagraphs
    int opens = -1;             // OpenFile
    int creations = -1;         // CreateFile, CreateNewFile, CreateTempFile, OpenForRewrite
    int writes = -1;            // WriteFile
    int cuts = -1;              // CutFile
    bool shortWrite = false;    // a failing write stores half its bytes instead of none
    int reads = -1;             // ReadFile
    bool shortRead = false;     // a failing read delivers half its bytes instead of failing
    int commits = -1;           // CommitFile
    int replacements = -1;      // ReplaceFile
    int directoryCommits = -1;  // CommitDirectory
    // The errno with which a service fails once its allowance is spent.
    int error = EIO;
    // A descriptor, or -1: ReplaceFile writes one byte to it and then waits
    // for good, so that a test can kill a save whose temporary file is
    // complete.
    int holdReplacement = -1;
    // A signal raised just before the signalCall-th call (from 1) of the
    // service signalAt, which then runs as usual; 0 for none.
    int signal = 0;
    FileStep signalAt = FileStep::None;
    int signalCall = 1;
};

class FaultyMachine : public ScriptedMachine {
public:
    FaultSwitches faults;

    int OpenFile(const char* name) override;
    int CreateFile(const char* name) override;
    int CreateNewFile(const char* name) override;
    int CreateTempFile(const char* beside, std::string* tempName) override;
    long ReadFile(int handle, void* buffer, uint32_t count) override;
    long WriteFile(int handle, const void* buffer, uint32_t count) override;
    int CommitFile(int handle) override;
    int OpenForRewrite(const char* name) override;
    int CutFile(int handle, uint32_t length) override;
    int ReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy) override;
    int CommitDirectory(const char* name) override;
    // The switches' errno in words when the last service a switch could
    // fail did fail by one.
    const char* FileErrorText() override;
    void* AllocParagraphs(uint16_t paragraphs) override;

private:
    bool Allowed(int& allowance);
    void RaiseAt(FileStep step);
    bool faulted = false;
};

// A FaultyMachine that installs itself for its lifetime.
class InstalledFaultyMachine : public FaultyMachine {
public:
    InstalledFaultyMachine() { UseMachine(this); }
    ~InstalledFaultyMachine() override { UseMachine(nullptr); }
};
