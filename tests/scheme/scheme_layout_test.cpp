// The table of the scheme file's layout against the file format, and the
// scheme's members against the bytes that the table gives them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme/scheme_layout.h"

namespace {

// One expected row of the format table. The test matches it by index with a SchemeFields row, so a
// new field has to go into both tables at the same place.
struct Place {
    SchemeSectionPart section;
    // Compared as text, and printed with a failed check to say which row is wrong.
    const char* name;
    // Absolute, so the rows below write it as section start plus place inside the section:
    // colourList is 814 + 25 = 839.
    int offset;
    // Bytes taken by the whole field. An array is one row with its full extent: groupBase holds 64
    // words, so it is 128 bytes wide and runs from 128 up to 256.
    int width;
};

// The file format's fields, offsets from the start of the file.
const Place FormatFields[] = {
    {SchemeHeaderPart, "attributeTableOffset", 0, 2},
    {SchemeHeaderPart, "settingsTableOffset", 2, 2},
    {SchemeHeaderPart, "keyLineTableOffset", 4, 2},
    {SchemeHeaderPart, "layoutBlockOffset", 6, 2},
    {SchemeHeaderPart, "reserved", 8, 120},
    {AttributeTablePart, "groupBase", 128, 64 * 2},
    {AttributeTablePart, "attributeBytes", 128 + 128, 510},
    {SettingsTablePart, "firstNumber", 766 + 0, 2},
    {SettingsTablePart, "secondNumber", 766 + 2, 2},
    {SettingsTablePart, "firstSwitch", 766 + 4, 2},
    {SettingsTablePart, "secondSwitch", 766 + 6, 2},
    {SettingsTablePart, "reserved", 766 + 8, 24},
    {KeyLineTablePart, "characters", 798 + 0, 6},
    {KeyLineTablePart, "fixedBytes", 798 + 6, 4},
    {KeyLineTablePart, "reserved", 798 + 10, 6},
    {LayoutBlockPart, "layoutValue0", 814 + 0, 2},
    {LayoutBlockPart, "layoutValue1", 814 + 2, 2},
    {LayoutBlockPart, "layoutValue2", 814 + 4, 2},
    {LayoutBlockPart, "videoBufferOffset", 814 + 6, 2},
    {LayoutBlockPart, "videoBufferSegment", 814 + 8, 2},
    {LayoutBlockPart, "screenRows", 814 + 10, 2},
    {LayoutBlockPart, "screenColumns", 814 + 12, 2},
    {LayoutBlockPart, "layoutFlag", 814 + 14, 1},
    {LayoutBlockPart, "areaLeft", 814 + 15, 2},
    {LayoutBlockPart, "areaTop", 814 + 17, 2},
    {LayoutBlockPart, "areaRight", 814 + 19, 2},
    {LayoutBlockPart, "areaBottom", 814 + 21, 2},
    {LayoutBlockPart, "colourListValue", 814 + 23, 2},
    {LayoutBlockPart, "colourList", 814 + 25, 20},
    {LayoutBlockPart, "statementRecordCount", 814 + 45, 2},
    {LayoutBlockPart, "statementRecords", 814 + 47, 8 * 6},
    {LayoutBlockPart, "statementRecordBytes", 814 + 95, 8},
    {LayoutBlockPart, "columnTables", 814 + 103, 6 * 66},
    {LayoutBlockPart, "reserved", 814 + 499, 13},
};

// Checks the two layout tables first against literal numbers and then against each other. The
// literals catch a field that moved together with its section, which a check of the tables' own
// consistency would let through.
TEST(SchemeLayoutTest, EveryFieldLiesWhereTheFileFormatPutsIt) {
    // Each section starts where the one before it stops: 128 + 638 = 766, 766 + 32 = 798, 798 + 16
    // = 814, and 814 + 512 = 1326 is the end of the file.
    const SchemeSection format[] = {{"SchemeHeader", 0, 128},
                                    {"AttributeTable", 128, 638},
                                    {"SettingsTable", 766, 32},
                                    {"KeyLineTable", 798, 16},
                                    {"LayoutBlock", 814, 512}};
    // Has to stop the test on a mismatch, since the loop uses one index for both arrays and would
    // run past the end of a shorter one.
    ASSERT_EQ(std::size(SchemeSections), std::size(format));
    for (size_t i = 0; i < std::size(format); ++i) {
        // The names are C strings, so EXPECT_EQ would compare their addresses instead of their
        // text.
        EXPECT_STREQ(SchemeSections[i].name, format[i].name);
        EXPECT_EQ(SchemeSections[i].offset, format[i].offset) << format[i].name;
        EXPECT_EQ(SchemeSections[i].size, format[i].size) << format[i].name;
    }
    ASSERT_EQ(std::size(SchemeFields), std::size(FormatFields));
    for (size_t i = 0; i < std::size(FormatFields); ++i) {
        const SchemeField& field = SchemeFields[i];
        const Place& place = FormatFields[i];
        EXPECT_EQ(field.section, place.section) << place.name;
        EXPECT_STREQ(field.name, place.name);
        EXPECT_EQ(field.offset, place.offset) << place.name;
        EXPECT_EQ(field.width, place.width) << place.name;
    }
    // Back to back: each field ends where the next begins, inside its section.
    int at = 0;
    // The section value of a field serves as an index into SchemeSections, so the enumerators must
    // keep the order of that table.
    for (const SchemeField& field : SchemeFields) {
        const SchemeSection& section = SchemeSections[field.section];
        // The first field must start at 0. After that a gap or an overlap shows here: the
        // settings' reserved bytes end at 774 + 24 = 798, exactly where characters begins.
        EXPECT_EQ(field.offset, at) << field.name;
        EXPECT_GE(field.offset, section.offset) << field.name;
        // The end is exclusive, so a field may finish level with its section: the last one ends at
        // 814 + 499 + 13 = 1326, which equals 814 + 512.
        EXPECT_LE(field.offset + field.width, section.offset + section.size) << field.name;
        at = field.offset + field.width;
    }
    // The running end must also come to the declared file size, so bytes added after the last
    // field, or a size constant left behind, fail here.
    EXPECT_EQ(at, SchemeFileSize);
}

// Positions here count from the start of the layout block, not of the file: colourList is 25 here
// and 814 + 25 in the table above.
TEST(SchemeLayoutTest, LayoutBlockPositions) {
    struct Case {
        const char* what;
        int at, expected;  // inside the block
    };
    // Expected values are plain numbers worked out from the strides. Statement records are 6 bytes
    // apart, so record 7 is at 47 + 7 * 6 = 89; tables are 66 apart, so table 6 is at 103 + 5 * 66
    // = 433. The labels number tables from one while the arguments count from zero, so "table 4
    // slot 5" is ColumnSlotAt(3, 5).
    for (Case c :
         {Case{"colourListValue", ColourListValueAt, 23}, Case{"colourList", ColourListAt, 25},
          Case{"statement record 0", StatementRecordAt(0), 47}, Case{"statement record 7", StatementRecordAt(7), 89},
          Case{"statementRecordBytes", StatementRecordBytesAt, 95}, Case{"table 1", ColumnTableAt(0), 103},
          Case{"table 6", ColumnTableAt(5), 433}, Case{"table 1 slot 0", ColumnSlotAt(0, 0), 105},
          Case{"table 1 heading 0", ColumnHeadingAt(0, 0), 153}, Case{"table 6 heading 7", ColumnHeadingAt(5, 7), 497},
          // The widths of the kind-6 records of tables 2, 4 and 6.
          Case{"LayoutColumnWidthAt", LayoutColumnWidthAt, 197},
          Case{"table 4 slot 5 width", ColumnSlotAt(3, 5) + RecordWidthAt, 335},
          Case{"table 6 slot 5 width", ColumnSlotAt(5, 5) + RecordWidthAt, 467}})
        EXPECT_EQ(c.at, c.expected) << c.what;
    // These two fix the extent of the columnTables field: 6 * 66 = 396 bytes from 103 reach 499,
    // where the reserved bytes start.
    EXPECT_EQ(ColumnTableSize, 66);
    EXPECT_EQ(ColumnTableCount, 6);
}

// Reads a little-endian word, low byte first: 0x34 then 0x12 gives 0x1234. Joining single bytes
// works at odd offsets too, whatever the machine's byte order. It touches at + 1, so the last
// valid position is two below the buffer's size.
uint16_t WordAt(const uint8_t* bytes, int at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

// Decoding puts each member's value where the file has it, so that two
// fields of the same width cannot trade places unseen.
TEST(SchemeLayoutTest, EachMemberComesFromItsBytes) {
    uint8_t file[SchemeFileSize];
    // 167 is odd, so 256 bytes in a row within a page all differ; the second term adds 13 per
    // page, so bytes 256 apart differ as well (byte 0 is 0, byte 256 is 13). A value read from a
    // neighbouring place therefore does not match by luck.
    for (int i = 0; i < SchemeFileSize; ++i) file[i] = uint8_t(i * 167 + (i >> 8) * 13);
    // The result lands in the global Scheme, which the cases below read and EncodeScheme later
    // writes out, so decoding has to come first.
    DecodeScheme(file);
    const ColourScheme& s = Scheme;
    struct Case {
        const char* what;
        int value, at, width;
    };
    // Arrays are probed at their first and last element, which pins both start and stride:
    // groupBase 63 lies at 128 + 63 * 2 = 254. Values are held as int, so a member of signed type
    // would fail too: the word at 0 is 0xA700, or 42752, and would turn negative.
    for (Case c : {Case{"attributeTableOffset", s.SchemeHeader.attributeTableOffset, 0, 2},
                   Case{"settingsTableOffset", s.SchemeHeader.settingsTableOffset, 2, 2},
                   Case{"keyLineTableOffset", s.SchemeHeader.keyLineTableOffset, 4, 2},
                   Case{"layoutBlockOffset", s.SchemeHeader.layoutBlockOffset, 6, 2},
                   Case{"header reserved 0", s.SchemeHeader.reserved[0], 8, 1},
                   Case{"header reserved 119", s.SchemeHeader.reserved[119], 127, 1},
                   Case{"groupBase 0", s.AttributeTable.groupBase[0], 128, 2},
                   Case{"groupBase 63", s.AttributeTable.groupBase[63], 254, 2},
                   Case{"attributeBytes 0", s.AttributeTable.attributeBytes[0], 256, 1},
                   Case{"attributeBytes 509", s.AttributeTable.attributeBytes[509], 765, 1},
                   Case{"firstNumber", s.SettingsTable.firstNumber, 766, 2},
                   Case{"secondNumber", s.SettingsTable.secondNumber, 768, 2},
                   Case{"firstSwitch", s.SettingsTable.firstSwitch, 770, 2},
                   Case{"secondSwitch", s.SettingsTable.secondSwitch, 772, 2},
                   Case{"settings reserved 0", s.SettingsTable.reserved[0], 774, 1},
                   Case{"settings reserved 23", s.SettingsTable.reserved[23], 797, 1},
                   Case{"characters 0", s.KeyLineTable.characters[0], 798, 1},
                   Case{"characters 5", s.KeyLineTable.characters[5], 803, 1},
                   Case{"fixedBytes 0", s.KeyLineTable.fixedBytes[0], 804, 1},
                   Case{"fixedBytes 3", s.KeyLineTable.fixedBytes[3], 807, 1},
                   Case{"key line reserved 0", s.KeyLineTable.reserved[0], 808, 1},
                   Case{"key line reserved 5", s.KeyLineTable.reserved[5], 813, 1},
                   Case{"LayoutBlock 0", s.LayoutBlock[0], 814, 1},
                   Case{"LayoutBlock 511", s.LayoutBlock[511], 1325, 1}}) {
        int expected = c.width == 2 ? WordAt(file, c.at) : file[c.at];
        EXPECT_EQ(c.value, expected) << c.what;
    }
    // Left uninitialised on purpose of the comparison below: EncodeScheme has to write every one
    // of the bytes, reserved ones included, for the whole buffers to match.
    uint8_t again[SchemeFileSize];
    EncodeScheme(again);
    EXPECT_EQ(std::memcmp(again, file, SchemeFileSize), 0);
}

}  // namespace
