// The host system's side of the tool's files: reading a regular file or
// standard input whole, and why a save failed.
#pragma once

#include <cstddef>
#include <string>

// Reads the regular file or FIFO path to its end, or standard input when
// standardInput, into bytes (at most limit of them). A device or directory
// is refused without being opened for long; a FIFO with no writer and
// nothing in it is refused at once (never waited on). "" or the reason it
// failed.
std::string ReadWholeFile(const std::string& path, bool standardInput, size_t limit, std::string* bytes);

// Forgets the last file error, before a save.
void ClearFileError();

// Why saving path failed, in words: the last file error, or what path is
// when that says more.
std::string SaveFailure(const std::string& path);
