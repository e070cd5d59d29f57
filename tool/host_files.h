// The host system's side of the tool's files: reading a regular file or
// standard input whole, and why a save failed.
#pragma once

#include <cstddef>
#include <string>

// Reads the regular file path to its end, or standard input when
// standardInput, into bytes (at most limit of them). A FIFO, device or
// directory is refused without being opened for long. "" or the reason
// it failed.
std::string ReadWholeFile(const std::string& path, bool standardInput, size_t limit, std::string* bytes);

// Forgets the last file error, before a save.
void ClearFileError();

// Why saving path failed, in words: the last file error, or what path is
// when that says more.
std::string SaveFailure(const std::string& path);
