// The host system's side of the tool: its arguments and standard streams,
// where the program lies, a scratch directory, reading a regular file or
// standard input whole, and why a save failed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Before anything else: the arguments as UTF-8, and standard output and
// error taking UTF-8 and writing LF as it is, as on Linux.
void StartHostProgram(int* argc, char*** argv);

// The program's own file, or an empty path when it cannot be told.
std::filesystem::path ProgramPath();

// Where the files that come with the program lie (bundled_files.h): on
// Linux the install data directory, PREFIX/share/hkfedit as configured when
// the program was built; on Windows the program's own directory, where the
// zip puts them.
std::string BundledDataDir();

// Makes a new directory that only the user may enter, in the directory
// for temporary files, as *made; false with "cannot make a scratch
// directory in DIR: reason" otherwise.
bool MakeScratchDirectory(std::filesystem::path* made, std::string* error);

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
