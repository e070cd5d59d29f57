/*
 * Walks SchemeFields in order and appends a line for each difference between two scheme files.
 * Outside the attribute bytes, a field is expanded into Value entries, each a file offset with a
 * way to show it, and both files are compared at those offsets. Element colours are found through
 * each file's group bases, which takes a decode into the shared Scheme. A changed column width
 * overwrites Scheme too, so the new file is decoded again after the column tables.
 */
#include "scheme_diff.h"

#include <cstdio>
#include <cstring>

#include "colour_output.h"
#include "layout_width.h"
#include "platform/code_page_437.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme_fields.h"

namespace {

const char Arrow[] = " \xE2\x86\x92 ";  // →

// The kind sets both the size compared and the form shown: WordValue covers two bytes, the others
// one.
enum ValueKind { WordValue, HexByte, NumberByte, ColourByte, GlyphByte };

// One value of the file outside the element colours.
struct Value {
    // Not owned: it points at one of the section constants, so a Value can be copied freely.
    const char* section;
    std::string what;
    int offset;
    ValueKind kind;
};

std::string Shown(const uint8_t* file, const Value& v) {
    uint8_t byte = file[v.offset];
    char text[32];
    switch (v.kind) {
    case WordValue: return std::to_string(GetWord(file + v.offset));
    case NumberByte: return std::to_string(byte);
    case ColourByte: return ShownColour(byte);
    case GlyphByte: {
        // The character is written from text + 1 to leave room for the opening quote, and the
        // closing quote and code follow at end. Byte 0x41 shows as "A" 41.
        char* end = AppendUtf8(text + 1, Cp437ToUnicode(byte));
        text[0] = '"';
        std::snprintf(end, sizeof text - size_t(end - text), "\" %02x", byte);
        return text;
    }
    case HexByte: break;
    }
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

void AddPlainField(std::vector<Value>* values, const SchemeField& f, const ElementLabels& labels) {
    const char* section = TextSection(f);
    if (f.kind != ByteListField) {
        const std::string& label = SettingLabel(labels, f);
        values->push_back({section, TextName(f) + (label.empty() ? "" : " (" + label + ")"), f.offset,
                           f.kind == WordField ? WordValue : NumberByte});
        return;
    }
    // strcmp gives 0 for a match, so "characters" is shown as glyphs and other byte lists as plain
    // hexadecimal.
    ValueKind kind = std::strcmp(f.name, "characters") ? HexByte : GlyphByte;
    for (int i = 0; i < f.width; ++i)
        values->push_back({section, std::string(TextName(f)) + " byte " + std::to_string(i), f.offset + i, kind});
}

// A record is a word followed by four single bytes, at + 2 to at + 5. The heading word lies
// elsewhere, and a headingAt of 0 means that the record has none, as for the statements.
void AddRecord(std::vector<Value>* values, const std::string& record, int at, int headingAt) {
    values->push_back({LayoutSection, record + " column", at, WordValue});
    values->push_back({LayoutSection, record + " width", at + 2, NumberByte});
    values->push_back({LayoutSection, record + " extent", at + 3, NumberByte});
    values->push_back({LayoutSection, record + " kind", at + 4, NumberByte});
    values->push_back({LayoutSection, record + " attribute", at + 5, ColourByte});
    if (headingAt) values->push_back({LayoutSection, record + " heading", headingAt, WordValue});
}

void AddGroupBases(std::vector<Value>* values, const ElementLabels& labels) {
    // Entries at ElementCount and beyond belong to no element, so they are named by index. Each is
    // a word: entry 3 lies 6 bytes after GroupBaseAt.
    for (int e = 0; e < GroupBaseCount; ++e)
        values->push_back({GroupBaseSection, e < ElementCount ? ElementLabel(labels, e) : "entry " + std::to_string(e),
                           GroupBaseAt + 2 * e, WordValue});
}

void AddColumnTables(std::vector<Value>* values) {
    for (int t = 0; t < ColumnTableCount; ++t) {
        std::string name = "table " + std::to_string(t + 1);
        values->push_back({LayoutSection, name + " count", ColumnTableFileAt(t), WordValue});
        for (int i = 0; i < RecordSlots; ++i)
            AddRecord(values, name + " slot " + std::to_string(i), ColumnSlotFileAt(t, i), ColumnHeadingFileAt(t, i));
    }
}

// The values of a field outside the attribute bytes, in file order.
std::vector<Value> ValuesOf(const SchemeField& f, const ElementLabels& labels) {
    std::vector<Value> values;
    if (f.kind == WordListField) {
        AddGroupBases(&values, labels);
    } else if (f.kind == RecordListField) {
        for (int i = 0; i < RecordSlots; ++i)
            AddRecord(&values, "statement " + std::to_string(i), StatementRecordFileAt(i), 0);
    } else if (f.kind == ColumnTableListField) {
        AddColumnTables(&values);
    } else {
        AddPlainField(&values, f, labels);
    }
    return values;
}

void Compare(const std::vector<Value>& values, const uint8_t* oldFile, const uint8_t* newFile,
             std::vector<std::string>* lines) {
    for (const Value& v : values) {
        int size = v.kind == WordValue ? 2 : 1;
        // The stored bytes are compared, not the shown text. A word that changes in both bytes is
        // still one line.
        if (!std::memcmp(oldFile + v.offset, newFile + v.offset, size_t(size))) continue;
        lines->push_back(std::string("[") + v.section + "] " + v.what + ": " + Shown(oldFile, v) + Arrow +
                         Shown(newFile, v));
    }
}

// The column tables. A changed layout column width is one line, in its
// place, with a count of the values that follow from it as the refresh
// writes them; those that do not follow show as they are.
void CompareColumnTables(const std::vector<Value>& values, const uint8_t* oldFile, const uint8_t* newFile,
                         std::vector<std::string>* lines) {
    const int widthAt = LayoutColumnWidthOffset();
    const int was = oldFile[widthAt], is = newFile[widthAt];
    // With the same width in both files there is nothing to fold, so each changed value gets its
    // own line.
    if (was == is) return Compare(values, oldFile, newFile, lines);
    uint8_t refreshed[SchemeFileSize];
    // Refreshes the new file with its own width, to learn what the refresh would write there. A
    // value in newFile that equals this result is explained by the width; one that was set
    // differently is not.
    WithColumnWidth(newFile, is, refreshed);
    size_t widthLine = 0;
    int following = 0;
    for (const Value& v : values) {
        size_t size = v.kind == WordValue ? 2 : 1;
        if (v.offset == widthAt) {
            // An index and not a pointer, as later push_back calls may move the strings. The count
            // is added to this line after the loop, once all values have been seen.
            widthLine = lines->size();
            lines->push_back(std::string("[") + LayoutSection + "] layout column width: " + std::to_string(was) +
                             Arrow + std::to_string(is));
        } else if (FollowsFromWidth(v.offset) && std::memcmp(oldFile + v.offset, newFile + v.offset, size) != 0 &&
                   std::memcmp(refreshed + v.offset, newFile + v.offset, size) == 0) {
            // Counted only if the value can depend on the width, differs between the files and is
            // what the refresh writes. If one of these fails, Compare gets the value and adds a
            // line only if it changed.
            ++following;
        } else {
            Compare({v}, oldFile, newFile, lines);
        }
    }
    if (following)
        (*lines)[widthLine] += " (and the " + std::to_string(following) + " value" + (following == 1 ? "" : "s") +
                               " that follow from it: the kind-6 widths and the columns after them)";
}

// Where each element's colours are in one file.
struct ElementPlaces {
    bool shown[ElementCount];
    int base[ElementCount];
};

// Copies the places out of Scheme, which holds one decoded file at a time; the second decode would
// otherwise replace the first file's bases.
ElementPlaces PlacesOf(const uint8_t* file) {
    DecodeScheme(file);
    ElementPlaces places;
    for (int e = 0; e < ElementCount; ++e) {
        places.shown[e] = ElementInRange(e);
        places.base[e] = Scheme.AttributeTable.groupBase[e];
    }
    return places;
}

void CompareAttributes(const uint8_t* oldFile, const uint8_t* newFile, const ElementLabels& labels,
                       std::vector<std::string>* lines) {
    // The new file is decoded last, so Scheme holds it on return.
    ElementPlaces was = PlacesOf(oldFile), is = PlacesOf(newFile);
    const uint8_t* oldBytes = oldFile + AttributeBytesAt;
    const uint8_t* newBytes = newFile + AttributeBytesAt;
    // Bytes whose change an element's line shows.
    bool explained[AttributeByteCount] = {};
    const char* section = "[attributes] ";
    for (int e = 0; e < ElementCount; ++e) {
        int count = ElementByteCount[e];
        // Elements without colours, or out of range in both files, get no line here. Changes in
        // the bytes are left to the loop at the end.
        if (!count || (!was.shown[e] && !is.shown[e])) continue;
        // Colours can be read in one file only, so one line stands for the element. No byte is
        // marked as explained, and changed bytes still show below.
        if (was.shown[e] != is.shown[e]) {
            lines->push_back(section + ElementLabel(labels, e) + ": " + (was.shown[e] ? "shown" : "not shown") + Arrow +
                             (is.shown[e] ? "shown" : "not shown") +
                             " (a group base past the attribute bytes hides it)");
            continue;
        }
        for (int k = 0; k < count; ++k) {
            uint8_t before = oldBytes[was.base[e] + k], after = newBytes[is.base[e] + k];
            // With equal bases, both reads are of the same file byte, so the element's line covers
            // it. If the base moves from 10 to 20, old byte 10 is compared with new byte 20, which
            // says nothing about byte 10 in both files; such bytes stay unmarked.
            if (was.base[e] == is.base[e]) explained[was.base[e] + k] = true;
            if (before != after)
                lines->push_back(section + ElementByteLabel(labels, e, k) + ": " + ShownColour(before) + Arrow +
                                 ShownColour(after));
        }
    }
    // Picks up the changed bytes that no element accounted for, so that no difference is lost. A
    // byte read through a moved base can appear here as well as in an element's line.
    for (int i = 0; i < AttributeByteCount; ++i) {
        if (explained[i] || oldBytes[i] == newBytes[i]) continue;
        char line[64];
        std::snprintf(line, sizeof line, "[attributes] byte %d: %02x%s%02x", i, oldBytes[i], Arrow, newBytes[i]);
        lines->push_back(line);
    }
}

}  // namespace

std::vector<std::string> SchemeDifferences(const uint8_t* oldFile, const uint8_t* newFile,
                                           const ElementLabels& labels) {
    std::vector<std::string> lines;
    for (const SchemeField& f : SchemeFields) {
        // This test comes first because the attribute bytes need both files' group bases and must
        // not be expanded by ValuesOf.
        if (f.offset == AttributeBytesAt) {
            CompareAttributes(oldFile, newFile, labels, &lines);
        } else if (f.kind == ColumnTableListField) {
            CompareColumnTables(ValuesOf(f, labels), oldFile, newFile, &lines);
            // CompareColumnTables may have left a refreshed or all-zero file in Scheme.
            DecodeScheme(newFile);
        } else {
            Compare(ValuesOf(f, labels), oldFile, newFile, &lines);
        }
    }
    return lines;
}
