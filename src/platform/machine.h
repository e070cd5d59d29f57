// The machine under the program: what DOS, the BIOS and the mouse driver
// give it. Three machines implement this: the terminal machine for the real
// program and the console machine for it on Windows, each a driver beneath
// the machine body (machine_body.h), and the scripted machine for tests. The system never calls a Machine directly; it
// goes through the small service functions of dos.h, bios.h and mouse.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_identity.h"
#include "platform/text_screen.h"

class Machine {
public:
    virtual ~Machine() = default;

    // Files. Handles are non-negative; -1 is failure. The defaults work on
    // the host's files.
    virtual int CreateFile(const char* name);     // truncates an existing file
    virtual int CreateNewFile(const char* name);  // exclusive, never through a link, owner-only; read and write
    // Read only; only a regular file opens, and opening never waits (a FIFO
    // or device named here fails at once).
    virtual int OpenFile(const char* name);
    virtual long ReadFile(int handle, void* buffer, uint32_t count);         // bytes read or -1
    virtual long WriteFile(int handle, const void* buffer, uint32_t count);  // bytes written or -1
    virtual long SeekFile(int handle, int32_t offset, int origin);           // new position or -1
    virtual int CommitFile(int handle);                                      // 1 when the data is on disk
    virtual void CloseFile(int handle);
    virtual void DeleteFile(const char* name);
    // 1 when name itself (a link is not followed) is the regular file open
    // as handle.
    virtual int SameFile(int handle, const char* name);

    // Saving over a file (see WriteFileAtomically).
    // How a save of name may go, a SaveTarget value; target receives the
    // file behind any symbolic links. A name that is not a regular file,
    // or one the process may not write, is SaveRefused (errno tells why).
    virtual int FindSaveTarget(const char* name, std::string* target);
    // A new file ".NAME.hkf-XXXXXX" in beside's directory (NAME cut so that
    // the whole name fits the file system), locked for as long as the
    // handle stays open, with beside's owner, group and mode where they
    // may be kept (else the mode of an ordinary new file). Leftovers of
    // earlier saves of beside are removed first.
    virtual int CreateTempFile(const char* beside, std::string* tempName);
    // Removes the temporary files of earlier saves of beside that no
    // running save holds locked (what a killed save left behind), each only
    // once the file holds every byte of it from its start, or when it is
    // empty: whatever the file's link count, a copy that holds anything
    // else may be the one to recover from, and stays.
    virtual void RemoveLeftovers(const char* beside);
    // An existing regular file opened for writing from its start, for
    // writing its new contents over the old ones in place: nothing is cut
    // until CutFile. Never through a link, never waits.
    virtual int OpenForRewrite(const char* name);
    // Cuts the file open as handle to length bytes; 1/0.
    virtual int CutFile(int handle, uint32_t length);
    // Renames the temporary file from, still open as *handle, over to,
    // flushes to's directory (CommitDirectory) so that the rename is
    // durable, then removes the leftovers of to that it now holds (see
    // RemoveLeftovers); 1/0. A host whose rename needs the file closed
    // closes it first and sets *handle to -1. When a failure left to's old
    // contents under another name, *oldCopy receives that name.
    virtual int ReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy);
    // Flushes the directory that holds the file name, so that a rename into
    // it is on disk; 1 when it is.
    virtual int CommitDirectory(const char* name);
    // The whole copies that saves in place leave beside their file until
    // the file is flushed: *copy receives the newest unlocked one of name's
    // file (links followed) that is longer than that file; 0 when there is
    // none.
    virtual int FindRecoveryCopy(const char* name, std::string* copy);
    // What tells this state of the file behind name from a later one; 1
    // when it could be told (a missing file is a state too), else 0.
    virtual int IdentifyFile(const char* name, FileIdentity* identity);
    // The signals that end the program from outside (TERM, HUP, INT, ...)
    // wait while a save puts a file in place; releasing lets one that came
    // meanwhile take its course. Holds nest.
    virtual void HoldEndingSignals();
    virtual void ReleaseEndingSignals();
    // Counts the entries of name's directory whose names equal name's last
    // part without regard to ASCII case (the exact name among them). With
    // exactly one, *found is name's directory part as given followed by that
    // entry's name. 0 when nothing matches or the directory cannot be read.
    virtual int FindFileIgnoringCase(const char* name, std::string* found);
    // Why the last file service that failed did so, in the system's words.
    virtual const char* FileErrorText();

    // Memory blocks in 16-byte paragraphs; null when refused.
    virtual void* AllocParagraphs(uint16_t paragraphs);
    virtual int FreeParagraphs(void* block);  // 0 on success

    // Console.
    virtual uint8_t ConsoleInput() = 0;         // one byte without echo; waits
    virtual void PrintText(const char* text);   // standard output
    virtual void PrintError(const char* text);  // standard error
    [[noreturn]] virtual void Exit(int code) = 0;

    // BIOS video and keyboard.
    virtual uint8_t VideoMode() = 0;                  // current video mode number
    virtual void SetCursor(int row, int column) = 0;  // counted from 0
    virtual uint8_t* VideoMemory() = 0;               // VideoMemoryBytes: the text screen
    virtual int KeyWaiting() = 0;                     // non-zero when a key is in the buffer
    virtual void KeepScreenOnExit(bool keep);         // the last image stays visible after exit

    // Nothing to do until the next input: returns once keys, mouse state or
    // the display may have changed. Polling loops call it so that waiting
    // costs nothing.
    virtual void Idle() = 0;

    // Mouse driver.
    virtual int MouseReset() = 0;  // non-zero when a mouse is there
    virtual void MouseStatus(int* x, int* y, int* buttons) = 0;
    virtual void MouseSetPosition(int x, int y) = 0;
};

// The machine that the service functions use.
Machine& CurrentMachine();
void UseMachine(Machine* machine);
