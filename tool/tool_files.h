// Reading the tool's inputs and writing its outputs, with one-line errors.
#pragma once

#include <cstddef>
#include <string>

#include "command_line.h"

// Catalogues and their sources are small; a larger input is a mistake.
constexpr size_t CatalogueInputLimit = 64 << 20;
// A scheme file is 1326 bytes and its text form some 15 kB: reading stops
// well beyond that.
constexpr size_t SchemeInputLimit = 1 << 20;

// How messages name an input: "standard input" for "-", else path.
std::string InputName(const std::string& path);

// Reads a whole regular file or FIFO (a pipe such as <(...)) of at most
// limit bytes, or standard input when path is "-". Every input of every
// command comes through here. The file is opened without blocking and only
// once it is known to be one of these, so a device or directory is refused
// at once and never opened for long, and a FIFO that has no writer and
// nothing in it is refused at once. On failure returns false with "cannot
// read PATH: reason" (see InputName). Standard input is read once: a
// second "-" fails.
bool ReadInput(const std::string& path, size_t limit, std::string* bytes, std::string* error);

// ReadInput of a scheme file, which must be SchemeFileSize bytes long:
// else false with "PATH is N bytes long; a scheme file has 1326". With
// shortNote a shorter file is read as the editor reads it, the rest 0,
// and shortNote says so in one line.
bool ReadSchemeFile(const std::string& path, std::string* bytes, std::string* error, std::string* shortNote = nullptr);

// Saves bytes as path with WriteFileAtomically (links followed, hard links
// kept, special and read-only files refused), or writes them to standard
// output, which it then closes, when path is "-". On failure error says
// "cannot write PATH: reason", or is "" when standard output failed (that
// has been reported).
bool WriteOutput(const std::string& path, const std::string& bytes, std::string* error);

// WriteOutput for a command: 0, or 1 after its one-line error.
int WriteCommandOutput(const CommandLine& line, const std::string& path, const std::string& bytes);
