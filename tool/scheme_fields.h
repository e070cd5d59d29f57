// The named fields of a scheme file, as its text form shows them, and the
// names of the PC colours.
#pragma once

#include <cstdint>
#include <string>

enum FieldType { WordField, ByteField, ByteListField };

struct SchemeField {
    const char* section;  // as written in brackets
    const char* name;
    int offset;  // in the file
    int size;    // bytes
    FieldType type;
    const char* note;  // comment shown after the value, or null
};

extern const SchemeField SchemeFields[];
extern const int SchemeFieldCount;

// Fixed sections of the text form, in file order.
constexpr const char* HeaderSection = "header";
constexpr const char* GroupBaseSection = "group bases";
constexpr const char* AttributeSection = "attributes";
constexpr const char* SettingsSection = "settings";
constexpr const char* KeyLineSection = "key line";
constexpr const char* LayoutSection = "layout";

// File offsets of the parts that the field table does not list.
constexpr int GroupBaseAt = 128;
constexpr int AttributeBytesAt = 256;
constexpr int AttributeByteCount = 510;
constexpr int LayoutAt = 814;
constexpr int StatementRecordsAt = LayoutAt + 47;
constexpr int ColumnTablesAt = LayoutAt + 103;
constexpr int ColumnTableSize = 66;
constexpr int ColumnRecordSize = 6;

// What each element is and what each of its bytes colours.
const char* ElementTitle(int element);
const char* ElementByteRole(int element, int k);

// "yellow on blue", "blinking white on red".
std::string ColourName(uint8_t attribute);
// The attribute of such a name (case and spacing free, "gray" for "grey"),
// or -1.
int ParseColourName(const std::string& name);
