// The layout of the .HKF scheme file: its five sections back to back and
// every field in them, the inside of the layout block included, in file
// order. EncodeScheme/DecodeScheme, the section offsets that SaveScheme
// writes, the layout block code and hkftool's dump, build and diff all
// take their positions from here.
#pragma once

#include <string_view>

// The sections, as indexes into SchemeSections.
enum SchemeSectionPart { SchemeHeaderPart, AttributeTablePart, SettingsTablePart, KeyLineTablePart, LayoutBlockPart };

struct SchemeSection {
    const char* name;  // as the ColourScheme member
    int offset;        // in the file
    int size;          // bytes
};

inline constexpr SchemeSection SchemeSections[] = {
    {"SchemeHeader", 0, 128},  {"AttributeTable", 128, 638}, {"SettingsTable", 766, 32},
    {"KeyLineTable", 798, 16}, {"LayoutBlock", 814, 512},
};

// How a field's bytes are read. Words are little-endian; a record is a
// column record of six bytes (column word, width, extent, kind, attribute);
// a column table is a count word, eight records and eight heading words.
enum SchemeFieldKind { WordField, ByteField, ByteListField, WordListField, RecordListField, ColumnTableListField };

struct SchemeField {
    SchemeSectionPart section;
    const char* name;
    int offset;  // in the file
    int width;   // bytes
    SchemeFieldKind kind;
};

// Every field of the file, in file order and without gaps.
inline constexpr SchemeField SchemeFields[] = {
    {SchemeHeaderPart, "attributeTableOffset", 0, 2, WordField},
    {SchemeHeaderPart, "settingsTableOffset", 2, 2, WordField},
    {SchemeHeaderPart, "keyLineTableOffset", 4, 2, WordField},
    {SchemeHeaderPart, "layoutBlockOffset", 6, 2, WordField},
    {SchemeHeaderPart, "reserved", 8, 120, ByteListField},

    {AttributeTablePart, "groupBase", 128, 128, WordListField},
    {AttributeTablePart, "attributeBytes", 256, 510, ByteListField},

    {SettingsTablePart, "firstNumber", 766, 2, WordField},
    {SettingsTablePart, "secondNumber", 768, 2, WordField},
    {SettingsTablePart, "firstSwitch", 770, 2, WordField},
    {SettingsTablePart, "secondSwitch", 772, 2, WordField},
    {SettingsTablePart, "reserved", 774, 24, ByteListField},

    {KeyLineTablePart, "characters", 798, 6, ByteListField},
    {KeyLineTablePart, "fixedBytes", 804, 4, ByteListField},
    {KeyLineTablePart, "reserved", 808, 6, ByteListField},

    {LayoutBlockPart, "layoutValue0", 814, 2, WordField},
    {LayoutBlockPart, "layoutValue1", 816, 2, WordField},
    {LayoutBlockPart, "layoutValue2", 818, 2, WordField},
    {LayoutBlockPart, "videoBufferOffset", 820, 2, WordField},
    {LayoutBlockPart, "videoBufferSegment", 822, 2, WordField},
    {LayoutBlockPart, "screenRows", 824, 2, WordField},
    {LayoutBlockPart, "screenColumns", 826, 2, WordField},
    {LayoutBlockPart, "layoutFlag", 828, 1, ByteField},
    {LayoutBlockPart, "areaLeft", 829, 2, WordField},
    {LayoutBlockPart, "areaTop", 831, 2, WordField},
    {LayoutBlockPart, "areaRight", 833, 2, WordField},
    {LayoutBlockPart, "areaBottom", 835, 2, WordField},
    {LayoutBlockPart, "colourListValue", 837, 2, WordField},
    {LayoutBlockPart, "colourList", 839, 20, ByteListField},
    {LayoutBlockPart, "statementRecordCount", 859, 2, WordField},
    {LayoutBlockPart, "statementRecords", 861, 48, RecordListField},
    {LayoutBlockPart, "statementRecordBytes", 909, 8, ByteListField},
    {LayoutBlockPart, "columnTables", 917, 396, ColumnTableListField},
    {LayoutBlockPart, "reserved", 1313, 13, ByteListField},
};

// The field of a section with that name; a name that is not there does
// not compile (the search runs off the end of the table).
consteval const SchemeField& SchemeFieldNamed(SchemeSectionPart section, std::string_view name) {
    int i = 0;
    while (SchemeFields[i].section != section || SchemeFields[i].name != name) ++i;
    return SchemeFields[i];
}

// Where a field starts inside its section.
constexpr int InSection(const SchemeField& field) { return field.offset - SchemeSections[field.section].offset; }

// The section offsets, as the header holds them.
constexpr int AttributeTableAt = SchemeSections[AttributeTablePart].offset;
constexpr int SettingsTableAt = SchemeSections[SettingsTablePart].offset;
constexpr int KeyLineTableAt = SchemeSections[KeyLineTablePart].offset;
constexpr int LayoutBlockAt = SchemeSections[LayoutBlockPart].offset;
constexpr int SchemeFileEnd = LayoutBlockAt + SchemeSections[LayoutBlockPart].size;

// The attribute table's two parts, in the file.
constexpr int GroupBaseAt = SchemeFieldNamed(AttributeTablePart, "groupBase").offset;
constexpr int GroupBaseCount = SchemeFieldNamed(AttributeTablePart, "groupBase").width / 2;
constexpr int AttributeBytesAt = SchemeFieldNamed(AttributeTablePart, "attributeBytes").offset;
constexpr int AttributeByteCount = SchemeFieldNamed(AttributeTablePart, "attributeBytes").width;

// Positions inside the layout block.
consteval int BlockAt(std::string_view name) { return InSection(SchemeFieldNamed(LayoutBlockPart, name)); }
constexpr int ColourListValueAt = BlockAt("colourListValue");
constexpr int ColourListAt = BlockAt("colourList");
constexpr int ColourListSize = SchemeFieldNamed(LayoutBlockPart, "colourList").width;
constexpr int StatementRecordsAt = BlockAt("statementRecords");
constexpr int StatementRecordBytesAt = BlockAt("statementRecordBytes");
constexpr int ColumnTablesAt = BlockAt("columnTables");

// A column record: column word, then width, extent, kind and attribute bytes.
constexpr int ColumnRecordSize = 6;
constexpr int RecordWidthAt = 2;
constexpr int RecordAttributeAt = 5;
constexpr int RecordSlots = 8;
// A column table: count word, the records, then a heading word for each.
constexpr int TableRecordsAt = 2;
constexpr int TableHeadingsAt = TableRecordsAt + ColumnRecordSize * RecordSlots;
constexpr int ColumnTableSize = TableHeadingsAt + 2 * RecordSlots;
constexpr int ColumnTableCount = SchemeFieldNamed(LayoutBlockPart, "columnTables").width / ColumnTableSize;

// Inside the layout block: table t's start (t from 0), its slot s, heading s.
constexpr int ColumnTableAt(int t) { return ColumnTablesAt + ColumnTableSize * t; }
constexpr int ColumnSlotAt(int t, int s) { return ColumnTableAt(t) + TableRecordsAt + ColumnRecordSize * s; }
constexpr int ColumnHeadingAt(int t, int s) { return ColumnTableAt(t) + TableHeadingsAt + 2 * s; }
constexpr int StatementRecordAt(int s) { return StatementRecordsAt + ColumnRecordSize * s; }
