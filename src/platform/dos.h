// DOS services: files, memory blocks, console input, output and exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_identity.h"

enum SeekOrigin { SeekFromStart = 0, SeekFromCurrent = 1 };

// How a save may put new contents in place of a file.
enum SaveTarget {
    SaveRefused = 0,    // not a regular file, or not writable: nothing may be written
    SaveAsNewFile = 1,  // nothing there yet: the new file is renamed into place
    SaveByRename = 2,   // a regular file: the new file is renamed over it
    SaveInPlace = 3,    // a file with several hard links: rewritten in place, after a whole copy beside it
};

int DosCreateFile(const char* name);
int DosCreateNewFile(const char* name);
int DosOpenFile(const char* name);
long DosReadFile(int handle, void* buffer, uint32_t count);
long DosWriteFile(int handle, const void* buffer, uint32_t count);
long DosSeekFile(int handle, int32_t offset, int origin);
int DosCommitFile(int handle);
void DosCloseFile(int handle);
void DosDeleteFile(const char* name);
int DosSameFile(int handle, const char* name);
int DosFindSaveTarget(const char* name, std::string* target);
int DosCreateTempFile(const char* beside, std::string* tempName);
void DosRemoveLeftovers(const char* beside);
int DosOpenForRewrite(const char* name);
int DosCutFile(int handle, uint32_t length);
int DosReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy);
// The newest whole copy left beside name's file by an unfinished save in
// place (see Machine); 0 when there is none.
int DosFindRecoveryCopy(const char* name, std::string* copy);
int DosIdentifyFile(const char* name, FileIdentity* identity);
// Between these a save is not cut short by TERM, HUP, INT and the like.
void DosHoldEndingSignals();
void DosReleaseEndingSignals();
// How many entries of name's directory match its last part ignoring ASCII
// case; with exactly one, *found is its path (see Machine).
int DosFindFileIgnoringCase(const char* name, std::string* found);
// The system's words for why the last failed file service failed.
const char* DosFileErrorText();

void* DosAllocMemory(uint16_t paragraphs);
int DosFreeMemory(void* block);

uint8_t DosConsoleInput();
void DosPrint(const char* text);       // standard output
void DosPrintError(const char* text);  // standard error
[[noreturn]] void DosExit(int code);
