// Live preview: paints a candidate colour onto the open sample screen.
#pragma once

#include <cstdint>

// The element whose screen is open (-1 while the element list reads keys)
// and the code of the colour being chosen.
extern int CurrentElement;
extern int CurrentItem;

void PreviewColour(uint8_t candidate);
void PaintDesktopFrame(uint8_t attribute);
void DrawDetailWindow(uint8_t base, uint8_t right, uint8_t header);
