// Bytes that the texts of the catalogue, the program and hkftool agree on.
#pragma once

#include <cstdint>

// Marker bytes inside a text: they take no cell on the screen and are
// never shown.
constexpr uint8_t MarkerEscape = 0x1B;
constexpr uint8_t MarkerField = 0x1C;

constexpr bool IsMarkerByte(uint8_t byte) { return byte == MarkerEscape || byte == MarkerField; }

// A text kept on demand is read as this many bytes from its offset in the
// catalogue, the last of them always made zero: it holds at most
// DiskTextSize - 1 characters.
constexpr int DiskTextSize = 150;
