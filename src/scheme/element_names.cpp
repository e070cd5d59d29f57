/*
 * Copies consecutive catalogue texts into fixed slots, setting the last byte because strncpy
 * leaves long texts unterminated.
 */
#include "scheme/element_names.h"

#include <cstring>

#include "catalogue/text_lookup.h"

char ElementNames[ElementNameSlots][ElementNameSize];

void FillElementNames() {
    for (int i = 0; i < ElementNameSlots; ++i) {
        std::strncpy(ElementNames[i], GetText(TextNumber(FirstElementNameText + i)), ElementNameSize - 1);
        ElementNames[i][ElementNameSize - 1] = 0;
    }
}
