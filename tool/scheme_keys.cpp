/*
 * Turns a typed key, such as "[key line] characters", into a section and a list of words. Without
 * brackets the section is inferred from the first word, and a name found in several sections is
 * refused. ReadSchemeKey must succeed before KeyField or IsByteListKey is used, since both read
 * the first word. A section given in brackets is not checked here; an unknown one simply finds no
 * field.
 */
#include "scheme_keys.h"

#include <algorithm>
#include <cctype>

#include "scheme_fields.h"
#include "scheme_text.h"

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        size_t end = text.find_first_of(" \t", at);
        // At the last word end is npos: substr stops at the end of the text, and the next search
        // finds nothing and ends the loop.
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Null also for names that exist but are not plain fields, such as the attribute bytes.
const SchemeField* PlainFieldNamed(const std::string& section, const std::string& name) {
    for (const SchemeField& f : SchemeFields)
        if (IsPlainField(f) && name == TextName(f) && section == TextSection(f)) return &f;
    return nullptr;
}

// The section of a key given without one, or "" with a message.
std::string SectionOf(const std::vector<std::string>& words, std::string* error) {
    const std::string& first = words[0];
    // The dot is tested before the digits, so "12.0" belongs to the attributes and "12" to the
    // group bases.
    if (first.find('.') != std::string::npos || first == "bytes") return AttributeSection;
    if (IsDecimal(first)) return GroupBaseSection;
    if (first == "statement" || first == "table") return LayoutSection;
    std::vector<std::string> sections;
    for (const SchemeField& f : SchemeFields)
        if (IsPlainField(f) && first == TextName(f) &&
            std::find(sections.begin(), sections.end(), TextSection(f)) == sections.end())
            sections.push_back(TextSection(f));
    // Only distinct sections were collected, so a size of one means that the name is unambiguous.
    if (sections.size() == 1) return sections[0];
    if (sections.empty()) {
        *error = "unknown key '" + first + "' (the names of 'hkftool scheme dump', or " + ColumnWidthKey + ")";
    } else {
        std::string list;
        for (const std::string& section : sections) list += (list.empty() ? "[" : ", [") + section + "]";
        *error = "'" + first + "' is in " + list + ": put the section before it, as in '[" + sections[0] + "] " +
                 first + "'";
    }
    return "";
}

}  // namespace

bool IsDecimal(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

std::string SchemeKey::Spelt() const {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

bool ReadSchemeKey(const std::string& text, SchemeKey* key, std::string* error) {
    std::string rest = text;
    key->section.clear();
    size_t start = rest.find_first_not_of(" \t");
    if (start != std::string::npos && rest[start] == '[') {
        size_t close = rest.find(']', start);
        if (close == std::string::npos) {
            *error = "section name without closing ']' in '" + text + "'";
            return false;
        }
        std::vector<std::string> name = SplitWords(rest.substr(start + 1, close - start - 1));
        // Joining the words again evens out the spacing: "[ key   line ]" gives "key line".
        for (const std::string& word : name) key->section += (key->section.empty() ? "" : " ") + word;
        rest = rest.substr(close + 1);
    }
    key->words = SplitWords(rest);
    if (key->words.empty()) {
        *error = "missing key";
        return false;
    }
    // Accepted with an empty section, so callers must expect one. SectionOf would look for a field
    // of this name.
    if (key->words.size() == 1 && key->words[0] == ColumnWidthKey && key->section.empty()) return true;
    if (key->section.empty()) key->section = SectionOf(key->words, error);
    // SectionOf returns an empty section only when it has set the error.
    return !key->section.empty();
}

const SchemeField* KeyField(const SchemeKey& key) { return PlainFieldNamed(key.section, key.words[0]); }

bool IsByteListKey(const SchemeKey& key) {
    // Decided by name, as KeyField does not find the attribute bytes.
    if (key.section == AttributeSection) return key.words[0] == "bytes";
    const SchemeField* field = KeyField(key);
    return field && field->kind == ByteListField;
}
