// Reading the tool's inputs and writing its outputs, with one-line errors.
#pragma once

#include <cstddef>
#include <string>

// Catalogues and their sources are small; a larger input is a mistake.
constexpr size_t CatalogueInputLimit = 64 << 20;

// Reads a whole file (a pipe or device too) of at most limit bytes. On
// failure returns false with "cannot read PATH: reason".
bool ReadInput(const std::string& path, size_t limit, std::string* bytes, std::string* error);

// Saves bytes as path with WriteFileAtomically (links followed, hard links
// kept, special and read-only files refused). On failure error says
// "cannot write PATH: reason".
bool WriteOutput(const std::string& path, const std::string& bytes, std::string* error);
