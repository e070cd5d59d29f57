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
// The cause of a failed load in words, by its code ("cannot open the text
// catalogue" for 1).
const char* CatalogueErrorText(int code);

// What a successful load keeps for the run. Positions in the resident
// index are rebased to the resident block; disk index offsets stay
// absolute file offsets.
struct TextCatalogueState {
    uint8_t* residentBlock = nullptr;  // residentSize bytes and a zero byte
    uint32_t residentSize = 0;
    uint8_t* residentIndex = nullptr;  // 6-byte entries
    uint16_t residentCount = 0;
    uint16_t diskCount = 0;
    uint32_t diskIndexPosition = 0;
};
extern TextCatalogueState TextCatalogue;

// Index entry fields, little-endian.
constexpr int TextIndexEntrySize = 6;
uint16_t EntryNumber(const uint8_t* entry);
uint32_t EntryOffset(const uint8_t* entry);

// Returns every block a load took and forgets the catalogue; for tests
// and the fuzzer, which load more than once in one process.
void UnloadTextCatalogue();
