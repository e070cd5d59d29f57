// The DOS, BIOS and mouse-driver services, as calls on the current machine.
#include <cstdlib>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

// The wrappers in this group look the machine up at the time of the call and keep nothing, so one
// installed between two calls serves the later one.
int DosCreateFile(const char* name) { return CurrentMachine().CreateFile(name); }
int DosCreateNewFile(const char* name) { return CurrentMachine().CreateNewFile(name); }
int DosOpenFile(const char* name) { return CurrentMachine().OpenFile(name); }
long DosReadFile(int handle, void* buffer, uint32_t count) { return CurrentMachine().ReadFile(handle, buffer, count); }
long DosWriteFile(int handle, const void* buffer, uint32_t count) {
    return CurrentMachine().WriteFile(handle, buffer, count);
}
long DosSeekFile(int handle, int32_t offset, int origin) { return CurrentMachine().SeekFile(handle, offset, origin); }
int DosCommitFile(int handle) { return CurrentMachine().CommitFile(handle); }
void DosCloseFile(int handle) { CurrentMachine().CloseFile(handle); }
void DosDeleteFile(const char* name) { CurrentMachine().DeleteFile(name); }
int DosSameFile(int handle, const char* name) { return CurrentMachine().SameFile(handle, name); }
int DosFindSaveTarget(const char* name, std::string* target) { return CurrentMachine().FindSaveTarget(name, target); }
int DosCreateTempFile(const char* beside, std::string* tempName) {
    return CurrentMachine().CreateTempFile(beside, tempName);
}
void DosRemoveLeftovers(const char* beside) { CurrentMachine().RemoveLeftovers(beside); }
int DosOpenForRewrite(const char* name) { return CurrentMachine().OpenForRewrite(name); }
int DosCutFile(int handle, uint32_t length) { return CurrentMachine().CutFile(handle, length); }
// The handle goes by pointer, so the machine can change the caller's variable as well as fill
// oldCopy.
int DosReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy) {
    return CurrentMachine().ReplaceFile(handle, from, to, oldCopy);
}
int DosFindRecoveryCopy(const char* name, std::string* copy) { return CurrentMachine().FindRecoveryCopy(name, copy); }
int DosIdentifyFile(const char* name, FileIdentity* identity) { return CurrentMachine().IdentifyFile(name, identity); }
void DosHoldEndingSignals() { CurrentMachine().HoldEndingSignals(); }
void DosReleaseEndingSignals() { CurrentMachine().ReleaseEndingSignals(); }
int DosFindFileIgnoringCase(const char* name, std::string* found) {
    return CurrentMachine().FindFileIgnoringCase(name, found);
}
const char* DosFileErrorText() { return CurrentMachine().FileErrorText(); }

// A paragraph is 16 bytes, so the largest request, 65535, asks for 1048560 bytes.
void* DosAllocMemory(uint16_t paragraphs) { return CurrentMachine().AllocParagraphs(paragraphs); }
// The machine's result passes through: the scripted one gives 1 for a block not on its live list,
// such as one freed twice.
int DosFreeMemory(void* block) { return CurrentMachine().FreeParagraphs(block); }

// On the scripted machine this runs script steps until a byte is there; an extended key takes two
// calls, 0 and then its scan code.
uint8_t DosConsoleInput() { return CurrentMachine().ConsoleInput(); }
void DosPrint(const char* text) { CurrentMachine().PrintText(text); }
void DosPrintError(const char* text) { CurrentMachine().PrintError(text); }
void DosExit(int code) {
    // The scripted machine leaves by throwing ScriptedExit, which has to pass through here to
    // reach the test.
    CurrentMachine().Exit(code);
    std::abort();  // no machine returns from Exit
}

// Works as the BIOS interrupt does: ah selects the function and results come back in the same
// registers. Functions without a case leave them all unchanged.
void BiosVideoService(BiosRegisters& registers) {
    Machine& machine = CurrentMachine();
    switch (registers.ah) {
    // The column count replaces the function number in ah, so a caller must set ah again before
    // the next request.
    case 0x0F:
        registers.al = machine.VideoMode();
        registers.ah = ScreenColumns;
        registers.bh = 0;
        break;
    // Row comes from dh and column from dl; the page in bh is not looked at.
    case 0x02: machine.SetCursor(registers.dh, registers.dl); break;
    default: break;
    }
}

// The argument is ignored: whatever is passed, the machine's one video memory comes back.
uint8_t* BiosVideoMemory(uint16_t) { return CurrentMachine().VideoMemory(); }
int BiosKeyWaiting() { return CurrentMachine().KeyWaiting(); }
// On the scripted machine each call plays one step or throws ScriptExhausted, so a loop polling
// BiosKeyWaiting needs it to get any further.
void BiosIdle() { CurrentMachine().Idle(); }
void BiosKeepScreenOnExit(bool keep) { CurrentMachine().KeepScreenOnExit(keep); }

int MouseDriverReset() { return CurrentMachine().MouseReset(); }
void MouseDriverStatus(int* x, int* y, int* buttons) { CurrentMachine().MouseStatus(x, y, buttons); }
void MouseDriverSetPosition(int x, int y) { CurrentMachine().MouseSetPosition(x, y); }
