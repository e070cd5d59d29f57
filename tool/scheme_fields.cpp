/*
 * Supplies the wording of the text form: section and field names, notes and value limits, element
 * titles and byte roles, and colour names in both directions. Lookups go through static tables,
 * several of them indexed directly by an enum value or colour number, so their order carries
 * meaning. ParseColourName reverses ColourName, and ColourNameProblem repeats its steps to explain
 * a refusal.
 */
#include "scheme_fields.h"

#include <cctype>
#include <cstring>

#include "scheme/colour_scheme.h"

namespace {

// The text form's names and notes where they are not the field's own.
struct FieldText {
    // An entry is found by section and name together. A field without an entry keeps its own name,
    // has no note and allows any value.
    SchemeSectionPart section;
    const char* name;
    const char* textName;  // null: the field's name
    const char* note;
    int most = -1;  // the largest value, or -1 for any
    int on = -1;    // a switch: 0 or this, or -1 for any
};

const FieldText FieldTexts[] = {
    {SettingsTablePart, "firstNumber", nullptr, "0 to 999", 999},
    {SettingsTablePart, "secondNumber", nullptr, "0 to 999", 999},
    {SettingsTablePart, "firstSwitch", nullptr, "0 off, 2 on", -1, 2},
    {SettingsTablePart, "secondSwitch", nullptr, "0 off, 1 on", -1, 1},
    {KeyLineTablePart, "characters", nullptr, "the six key line characters"},
    {KeyLineTablePart, "fixedBytes", "fixed", "set to 02 03 4e 15 when the key line screen opens"},
    {LayoutBlockPart, "videoBufferSegment", nullptr, "45056 is 0xb000"},
};

const FieldText* TextOf(const SchemeField& field) {
    for (const FieldText& text : FieldTexts)
        if (text.section == field.section && !std::strcmp(text.name, field.name)) return &text;
    return nullptr;
}

}  // namespace

const char* TextSection(const SchemeField& field) {
    // Indexed by the field's section, so the order must be that of SchemeSectionPart. The group
    // bases share a section with the attribute bytes and are told apart by their kind.
    const char* const names[] = {HeaderSection, AttributeSection, SettingsSection, KeyLineSection, LayoutSection};
    if (field.kind == WordListField && field.section == AttributeTablePart) return GroupBaseSection;
    return names[field.section];
}

const char* TextName(const SchemeField& field) {
    const FieldText* text = TextOf(field);
    // An entry may exist for its note alone, with a null textName; the field's own name then
    // stands.
    return text && text->textName ? text->textName : field.name;
}

const char* TextNote(const SchemeField& field) {
    const FieldText* text = TextOf(field);
    return text ? text->note : nullptr;
}

bool FieldValueAllowed(const SchemeField& field, long value) {
    const FieldText* text = TextOf(field);
    if (!text) return true;
    if (text->most >= 0 && value > text->most) return false;
    // For firstSwitch, whose on is 2, the values 0 and 2 pass and 1 is refused.
    return text->on < 0 || value == 0 || value == text->on;
}

bool IsPlainField(const SchemeField& field) {
    return (field.kind == WordField || field.kind == ByteField || field.kind == ByteListField) &&
           field.offset != AttributeBytesAt;
}

namespace {

// Roles that are not listed are null, which ElementByteRole turns into an empty string. The 11
// must match the bound tested there.
struct ElementText {
    const char* title;
    const char* roles[11];
};

// By ElementKind.
const ElementText KindTexts[] = {
    {"desktop frame", {"frame", "second colour", "third colour", "fourth colour"}},
    {"title line", {"row 1"}},
    {"bottom line", {"row 25"}},
    {"three colours", {"normal", "accent", "highlight"}},
    {"online screens",
     {"header", "caption 1", "caption 2", "caption 3", "caption 4", "caption 5", "detail 1", "detail 2", "detail 3",
      "detail 4"}},
    {"no screen", {}},
    {"sequence chart", {"header", "body", "step, row 16", "row 8", "rows 19-21", "box, rows 11-13"}},
    {"ladder diagram",
     {"header", "body", "box, rows 13-17", "wires, column 53", "row 16 left", "row 16 right", "contacts, rows 11-14",
      "rows 19-21", "row 8", "highlight block"}},
    {"statement list",
     {"header row (C0)", "row 13 (C1)", "row 12 (C2)", "comment, row 20 (C3)", "comment, row 11 (C4)",
      "column headings (C5)", "line graphic (C6)", "number columns (C7)", "highlight block (C8)", "body (C9)"}},
    {"module table",
     {"unused", "bit labels", "row 10, right", "body", "bottom rows", "bit cells", "detail window", "detail data cell",
      "detail header", "header row", "label column"}},
};
// Catches a missing or surplus row, but not rows in the wrong order.
static_assert(sizeof KindTexts / sizeof KindTexts[0] == ModuleElement + 1);

// The index is the colour number in an attribute. The first eight also serve as backgrounds, which
// have only three bits.
const char* const ColourNames[16] = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

// Lower case, single spaces, "gray" spelt "grey".
std::string Normalised(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(uint8_t(c))) {
            // A space is added only after a word, so leading and repeated spaces vanish: "  Light
            // GRAY " becomes "light grey".
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += char(std::tolower(uint8_t(c)));
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // Runs after the lower-casing, so "GRAY" is found too. Each pass removes one "gray", so the
    // loop ends.
    for (size_t at; (at = out.find("gray")) != std::string::npos;) out.replace(at, 4, "grey");
    return out;
}

// The limit is 16 for a foreground and 8 for a background.
int ColourIndex(const std::string& name, int limit) {
    for (int i = 0; i < limit; ++i)
        if (name == ColourNames[i]) return i;
    return -1;
}

}  // namespace

const char* ElementTitle(int element) { return KindTexts[KindOf(element)].title; }

const char* ElementByteRole(int element, int k) {
    const ElementText& text = KindTexts[KindOf(element)];
    if (k < 0 || k >= 11 || !text.roles[k]) return "";
    return text.roles[k];
}

// 0x1e has foreground 14 and background 1, "yellow on blue"; 0xcf adds the blink bit to 15 on 4,
// "blinking white on red".
std::string ColourName(uint8_t attribute) {
    std::string name = attribute & 0x80 ? "blinking " : "";
    return name + ColourNames[attribute & 0x0F] + " on " + ColourNames[(attribute >> 4) & 0x07];
}

int ParseColourName(const std::string& text) {
    std::string name = Normalised(text);
    int blink = 0;
    // Tests for a prefix; the 9 characters erased include the space after the word.
    if (name.rfind("blinking ", 0) == 0) {
        blink = 0x80;
        name.erase(0, 9);
    }
    size_t on = name.find(" on ");
    if (on == std::string::npos) return -1;
    int foreground = ColourIndex(name.substr(0, on), 16);
    int background = ColourIndex(name.substr(on + 4), 8);
    if (foreground < 0 || background < 0) return -1;
    // "blinking white on red" gives 0x80 | 4 << 4 | 15 = 0xcf. The result is never negative, which
    // leaves -1 free for a refusal.
    return blink | background << 4 | foreground;
}

// Makes the same splits as ParseColourName and reports the first that fails. It expects a refused
// name, as the last message is given without a further test.
std::string ColourNameProblem(const std::string& text) {
    std::string name = Normalised(text);
    if (name.rfind("blinking ", 0) == 0) name.erase(0, 9);
    size_t on = name.find(" on ");
    if (on == std::string::npos) return "a colour is '[blinking] FOREGROUND on BACKGROUND' or a byte such as 1e";
    std::string foreground = name.substr(0, on), background = name.substr(on + 4);
    std::string all;
    for (int i = 0; i < 16; ++i) all += std::string(i ? (i == 15 ? " or " : ", ") : "") + ColourNames[i];
    if (ColourIndex(foreground, 16) < 0) return "'" + foreground + "' is none of the sixteen colours: " + all;
    // The background is looked up among all sixteen first, to tell an unknown word from a bright
    // colour. "blue on yellow" passes here, as yellow is 14, and gets the last message.
    if (ColourIndex(background, 16) < 0) return "'" + background + "' is none of the sixteen colours: " + all;
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += std::string(i ? (i == 7 ? " or " : ", ") : "") + ColourNames[i];
    return "'" + background + "' cannot be a background: a background is one of the first eight colours, " + eight;
}
