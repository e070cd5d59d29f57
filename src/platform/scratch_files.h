// Scratch files: files that only this run needs (screen copies), on record
// so that a signal that ends the program can remove them.
#pragma once

// Puts name, the file open as handle, on record; false when the record is
// full or the name too long (the file is then simply not removed by a
// signal).
bool NoteScratchFile(const char* name, int handle);
// Takes name off the record (it has been removed or is no longer ours).
void ForgetScratchFile(const char* name);
// Removes every file on record whose name still designates the file that
// was noted (not a link or another file put in its place) and empties the
// record. Async-signal-safe.
void RemoveScratchFilesNow();
