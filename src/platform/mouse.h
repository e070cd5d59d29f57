// Mouse driver services.
#pragma once

int MouseDriverReset();                                // non-zero when a mouse is there
void MouseDriverStatus(int* x, int* y, int* buttons);  // buttons: bit 0 left, 1 right, 2 middle
void MouseDriverSetPosition(int x, int y);
