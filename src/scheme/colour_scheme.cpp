// The scheme of the run and its group-base rule.
#include "scheme/colour_scheme.h"

#include <array>
#include <cstring>

ColourScheme Scheme;
std::string SchemeFileName = "palox.hkf";

namespace {

// Indexed by element number, so the order is fixed: the ladder, element 8, is the ninth entry.
constexpr ElementKind ElementKinds[ElementCount] = {
    DesktopFrameElement, TitleLineElement,   BottomLineElement,    ThreeColourElement, ThreeColourElement,
    OnlineElement,       NoScreenElement,    SequenceChartElement, LadderElement,      StatementListElement,
    ModuleElement,       NoScreenElement,    ThreeColourElement,   ThreeColourElement, ThreeColourElement,
    ThreeColourElement,  ThreeColourElement, ThreeColourElement,   ThreeColourElement, ThreeColourElement,
    ThreeColourElement,  ThreeColourElement, ThreeColourElement,   ThreeColourElement, ThreeColourElement,
    ThreeColourElement,
};

// Colour bytes of each kind, in the order of ElementKind.
constexpr uint8_t BytesOfKind[] = {4, 1, 1, 3, 10, 0, 6, 10, 10, 11};

// Evaluated at compile time, so a kind without an entry in BytesOfKind stops the build instead of
// reading past the table.
constexpr std::array<uint8_t, ElementCount> CountsByKind() {
    std::array<uint8_t, ElementCount> counts{};
    for (int e = 0; e < ElementCount; ++e) counts[e] = BytesOfKind[ElementKinds[e]];
    return counts;
}

// Built-in group bases of elements 0..11; 12..25 follow in steps of 10.
// Elements 6 and 11 have no group and keep 0.
const uint16_t BuiltInBases[12] = {0, 4, 5, 10, 20, 30, 0, 50, 70, 90, 110, 0};

}  // namespace

constexpr std::array<uint8_t, ElementCount> ElementByteCount = CountsByKind();

// Numbers outside the table get the kind without a screen, so callers need no range check before
// asking.
ElementKind KindOf(int element) {
    if (element < 0 || element >= ElementCount) return NoScreenElement;
    return ElementKinds[element];
}

// Clears four sections and forgets the loaded file's state; the layout block is not touched, and
// the group bases become 0 until they are set again.
void ClearScheme() {
    std::memset(&Scheme.SchemeHeader, 0, sizeof Scheme.SchemeHeader);
    std::memset(&Scheme.AttributeTable, 0, sizeof Scheme.AttributeTable);
    std::memset(&Scheme.SettingsTable, 0, sizeof Scheme.SettingsTable);
    std::memset(&Scheme.KeyLineTable, 0, sizeof Scheme.KeyLineTable);
    LoadedSchemeFile = SchemeFileState{};
}

void SetBuiltInGroupBases() {
    uint16_t* base = Scheme.AttributeTable.groupBase;
    for (int e = 0; e < 12; ++e) base[e] = BuiltInBases[e];
    // Element 12 gets 130 and element 25 gets 260; only the bases are written, not the colours
    // they point to.
    for (int e = 12; e < ElementCount; ++e) base[e] = uint16_t(130 + 10 * (e - 12));
}

// Guards the accessors below. An element without colour bytes fails even though its base of 0
// would be a valid position.
bool ElementInRange(int element) {
    if (element < 0 || element >= ElementCount) return false;
    int count = ElementByteCount[element];
    if (count == 0) return false;
    // The base comes from the scheme and is checked at each call. The sum is formed as int, so a
    // large 16-bit base cannot wrap round to a small one.
    return Scheme.AttributeTable.groupBase[element] + count <= int(sizeof Scheme.AttributeTable.attributeBytes);
}

// With the built-in bases, colour 2 of element 7 is byte 50 + 2 = 52. The 0 for a bad element or
// index looks the same as a stored 0.
uint8_t ElementColour(int element, int k) {
    if (!ElementInRange(element) || k < 0 || k >= ElementByteCount[element]) return 0;
    return Scheme.AttributeTable.attributeBytes[Scheme.AttributeTable.groupBase[element] + k];
}

// Points into the scheme itself, so writes take effect at once. Callers must handle null and stay
// within the element's ElementByteCount bytes.
uint8_t* ElementBytes(int element) {
    if (!ElementInRange(element)) return nullptr;
    return Scheme.AttributeTable.attributeBytes + Scheme.AttributeTable.groupBase[element];
}
