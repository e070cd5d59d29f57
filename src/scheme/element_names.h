// The display names of the scheme elements, one slot per element.
#pragma once

constexpr int ElementNameSlots = 30;
constexpr int ElementNameSize = 30;  // 29 characters and the zero byte
constexpr int FirstElementNameText = 50;

// Slot e holds text FirstElementNameText + e; filled once at start-up.
extern char ElementNames[ElementNameSlots][ElementNameSize];

// Copies texts 50 to 79 into the slots, each cut to 29 characters.
void FillElementNames();
