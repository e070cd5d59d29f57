#include "scheme_diff.h"

#include <cstdio>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme_fields.h"

namespace {

const char Arrow[] = " \xE2\x86\x92 ";  // →

enum ValueKind { WordValue, HexByte, NumberByte, ColourByte, GlyphByte };

// One value of the file outside the element colours.
struct Value {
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
    case ColourByte: return ColourName(byte);
    case GlyphByte: {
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

void AddField(std::vector<Value>* values, const SchemeField& f) {
    if (f.type != ByteListField) {
        values->push_back({f.section, f.name, f.offset, f.type == WordField ? WordValue : NumberByte});
        return;
    }
    ValueKind kind = std::strcmp(f.name, "characters") ? HexByte : GlyphByte;
    for (int i = 0; i < f.size; ++i)
        values->push_back({f.section, std::string(f.name) + " byte " + std::to_string(i), f.offset + i, kind});
}

// The listed fields of a section that lie in [from, to), in file order.
void AddFields(std::vector<Value>* values, const char* section, int from = 0, int to = SchemeFileSize) {
    for (int i = 0; i < SchemeFieldCount; ++i) {
        const SchemeField& f = SchemeFields[i];
        if (!std::strcmp(f.section, section) && f.offset >= from && f.offset < to) AddField(values, f);
    }
}

void AddRecord(std::vector<Value>* values, const std::string& record, int at, int headingAt) {
    values->push_back({LayoutSection, record + " column", at, WordValue});
    values->push_back({LayoutSection, record + " width", at + 2, NumberByte});
    values->push_back({LayoutSection, record + " extent", at + 3, NumberByte});
    values->push_back({LayoutSection, record + " kind", at + 4, NumberByte});
    values->push_back({LayoutSection, record + " attribute", at + 5, ColourByte});
    if (headingAt) values->push_back({LayoutSection, record + " heading", headingAt, WordValue});
}

std::vector<Value> HeaderAndGroupBases(const ElementLabels& labels) {
    std::vector<Value> values;
    AddFields(&values, HeaderSection);
    for (int e = 0; e < 64; ++e)
        values.push_back({GroupBaseSection, e < ElementCount ? ElementLabel(labels, e) : "entry " + std::to_string(e),
                          GroupBaseAt + 2 * e, WordValue});
    return values;
}

std::vector<Value> SettingsToLayout() {
    std::vector<Value> values;
    AddFields(&values, SettingsSection);
    AddFields(&values, KeyLineSection);
    AddFields(&values, LayoutSection, 0, StatementRecordsAt);
    for (int i = 0; i < 8; ++i)
        AddRecord(&values, "statement " + std::to_string(i), StatementRecordsAt + ColumnRecordSize * i, 0);
    AddFields(&values, LayoutSection, StatementRecordsAt, ColumnTablesAt);
    for (int t = 0; t < 6; ++t) {
        int table = ColumnTablesAt + ColumnTableSize * t;
        std::string name = "table " + std::to_string(t + 1);
        values.push_back({LayoutSection, name + " count", table, WordValue});
        for (int i = 0; i < 8; ++i)
            AddRecord(&values, name + " slot " + std::to_string(i), table + 2 + ColumnRecordSize * i,
                      table + 50 + 2 * i);
    }
    AddFields(&values, LayoutSection, ColumnTablesAt);
    return values;
}

void Compare(const std::vector<Value>& values, const uint8_t* oldFile, const uint8_t* newFile,
             std::vector<std::string>* lines) {
    for (const Value& v : values) {
        int size = v.kind == WordValue ? 2 : 1;
        if (!std::memcmp(oldFile + v.offset, newFile + v.offset, size_t(size))) continue;
        lines->push_back(std::string("[") + v.section + "] " + v.what + ": " + Shown(oldFile, v) + Arrow +
                         Shown(newFile, v));
    }
}

// Where each element's colours are in one file.
struct ElementPlaces {
    bool shown[ElementCount];
    int base[ElementCount];
};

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
    ElementPlaces was = PlacesOf(oldFile), is = PlacesOf(newFile);
    const uint8_t* oldBytes = oldFile + AttributeBytesAt;
    const uint8_t* newBytes = newFile + AttributeBytesAt;
    // Bytes whose change an element's line shows.
    bool explained[AttributeByteCount] = {};
    const char* section = "[attributes] ";
    for (int e = 0; e < ElementCount; ++e) {
        int count = ElementByteCount[e];
        if (!count || (!was.shown[e] && !is.shown[e])) continue;
        if (was.shown[e] != is.shown[e]) {
            lines->push_back(section + ElementLabel(labels, e) + ": " + (was.shown[e] ? "shown" : "not shown") + Arrow +
                             (is.shown[e] ? "shown" : "not shown") +
                             " (a group base past the attribute bytes hides it)");
            continue;
        }
        for (int k = 0; k < count; ++k) {
            uint8_t before = oldBytes[was.base[e] + k], after = newBytes[is.base[e] + k];
            if (was.base[e] == is.base[e]) explained[was.base[e] + k] = true;
            if (before != after)
                lines->push_back(section + ElementByteLabel(labels, e, k) + ": " + ColourName(before) + Arrow +
                                 ColourName(after));
        }
    }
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
    Compare(HeaderAndGroupBases(labels), oldFile, newFile, &lines);
    CompareAttributes(oldFile, newFile, labels, &lines);
    Compare(SettingsToLayout(), oldFile, newFile, &lines);
    return lines;
}
