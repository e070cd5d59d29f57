// The keys of hkftool scheme set and get: the names of the text form
// ("1.0", "firstNumber", "characters 2", "table 2 slot 4") with the
// section they belong to, and the layout column width.
#pragma once

#include <string>
#include <vector>

// The width of the kind-6 columns, as the statement-list screen edits it.
constexpr const char* ColumnWidthKey = "columnWidth";

struct SchemeKey {
    std::string section;             // of the text form; "" for ColumnWidthKey
    std::vector<std::string> words;  // the key, split at spaces
    std::string Spelt() const;       // the words joined by one space
};

// Reads a key, which may start with "[SECTION]" where the name alone is in
// several sections ("reserved"). False with a message when it names no
// field or more than one.
bool ReadSchemeKey(const std::string& text, SchemeKey* key, std::string* error);

// Whether the word is digits only.
bool IsDecimal(const std::string& word);

struct SchemeField;
// The plain field ("name = value") that the key names, or null.
const SchemeField* KeyField(const SchemeKey& key);

// Whether the key sets bytes as a list ("characters", "reserved 4",
// "bytes 90"), which may then be given as text.
bool IsByteListKey(const SchemeKey& key);
