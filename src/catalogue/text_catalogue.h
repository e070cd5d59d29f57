// The text catalogue (.TEX): every text the program shows, by number.
#pragma once

#include <cstdint>
#include <string>

using TextNumber = uint16_t;

// The catalogue's file name, formed at start-up and kept for the run:
// texts kept on demand are read from it again.
extern std::string CatalogueFileName;

// Loads the resident texts and their index. Returns 1; on failure prints
// the four-digit error code and ends the program.
int LoadTextCatalogue();
