// The text form of a scheme file: its sections, the names and notes of
// its fields (where they lie comes from scheme/scheme_layout.h), the
// elements' titles and the names of the PC colours.
#pragma once

#include <cstdint>
#include <string>

#include "scheme/scheme_layout.h"

// Sections of the text form, in file order.
constexpr const char* HeaderSection = "header";
constexpr const char* GroupBaseSection = "group bases";
constexpr const char* AttributeSection = "attributes";
constexpr const char* SettingsSection = "settings";
constexpr const char* KeyLineSection = "key line";
constexpr const char* LayoutSection = "layout";

// The text section of a field (the attribute table's two fields have one
// each), its name there ("fixed" for fixedBytes) and the comment shown
// after its value, or null.
const char* TextSection(const SchemeField& field);
const char* TextName(const SchemeField& field);
const char* TextNote(const SchemeField& field);

// Whether value lies in the range that the field's note states.
bool FieldValueAllowed(const SchemeField& field, long value);

// The fields that the text form shows as "name = value": words, bytes and
// byte lists, but for the attribute bytes.
bool IsPlainField(const SchemeField& field);

// File offsets of the layout block's records (t and s from 0).
constexpr int StatementRecordFileAt(int s) { return LayoutBlockAt + StatementRecordAt(s); }
constexpr int ColumnTableFileAt(int t) { return LayoutBlockAt + ColumnTableAt(t); }
constexpr int ColumnSlotFileAt(int t, int s) { return LayoutBlockAt + ColumnSlotAt(t, s); }
constexpr int ColumnHeadingFileAt(int t, int s) { return LayoutBlockAt + ColumnHeadingAt(t, s); }

// What each element is and what each of its bytes colours.
const char* ElementTitle(int element);
const char* ElementByteRole(int element, int k);

// "yellow on blue", "blinking white on red".
std::string ColourName(uint8_t attribute);
// The attribute of such a name (case and spacing free, "gray" for "grey"),
// or -1.
int ParseColourName(const std::string& name);
// Why a colour name is none ("'yellow' cannot be a background: ..."), for
// a name that ParseColourName refuses.
std::string ColourNameProblem(const std::string& name);
