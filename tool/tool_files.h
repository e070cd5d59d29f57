// Reading the tool's inputs and writing its outputs, with one-line errors.
#pragma once

#include <cstddef>
#include <string>

// Catalogues and their sources are small; a larger input is a mistake.
constexpr size_t CatalogueInputLimit = 64 << 20;

// Reads a whole file (a pipe or device too) of at most limit bytes. On
// failure returns false with "cannot read PATH: reason".
bool ReadInput(const std::string& path, size_t limit, std::string* bytes, std::string* error);

// Replaces path atomically: a temporary file beside it, flushed and renamed
// over it, keeping its permission bits. On failure path is untouched, the
// temporary file is gone, and error says "cannot write PATH: reason".
bool WriteOutput(const std::string& path, const std::string& bytes, std::string* error);
