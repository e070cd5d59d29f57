/*
 * Collects names for elements and settings and words them as labels. ReadLabelsFor picks the
 * source: a catalogue named by the caller has to be readable, while a failure with the one from
 * FoundCatalogue falls back to built-in descriptions. ReadElementLabels starts from those
 * descriptions and replaces the ones the catalogue has a text for.
 */
#include "element_labels.h"

#include "bundled_files.h"
#include "platform/code_page_437.h"
#include "platform/text_bytes.h"
#include "scheme/element_names.h"
#include "scheme_fields.h"
#include "text_file.h"
#include "tool_files.h"

namespace {

// A text as the screen shows it: markers dropped, each byte as its glyph.
std::string Shown(const std::string& bytes) {
    std::string out;
    for (unsigned char byte : bytes) {
        if (IsMarkerByte(byte)) continue;
        char utf8[8];
        char* end = AppendUtf8(utf8, Cp437ToUnicode(byte));
        out.append(utf8, end);
    }
    return out;
}

// The settings screen's texts for its four rows, in field order.
const int SettingTexts[4] = {200, 201, 202, 206};

// "[   ] Lines per page" as a name: what follows the brackets.
std::string SettingName(const std::string& label) {
    size_t at = label.find(']');
    // In "[   ] Lines per page" the bracket is at 4, so the search starts at 5 and finds the L at
    // 6. Without a bracket it starts at 0.
    at = label.find_first_not_of(' ', at == std::string::npos ? 0 : at + 1);
    return at == std::string::npos ? "" : label.substr(at);
}

}  // namespace

void DefaultElementLabels(ElementLabels* labels) {
    for (int e = 0; e < ElementCount; ++e) labels->name[e] = ElementTitle(e);
}

bool ReadElementLabels(const std::string& path, ElementLabels* labels, std::string* error) {
    DefaultElementLabels(labels);
    std::string bytes;
    if (!ReadInput(path, CatalogueInputLimit, &bytes, error)) return false;
    TextFileContents contents;
    if (!ReadTextFile(bytes, &contents, error)) {
        *error = path + ": " + *error;
        return false;
    }
    // Resident texts come first, as the editor searches them first.
    bool named[ElementCount] = {};
    for (const CatalogueText& text : contents.texts) {
        for (int i = 0; i < 4; ++i)
            if (text.number == SettingTexts[i] && labels->setting[i].empty())
                labels->setting[i] = SettingName(Shown(text.bytes));
        int e = text.number - FirstElementNameText;
        if (e < 0 || e >= ElementCount || named[e]) continue;
        // Set before the text is looked at: an empty first text still shuts out later ones with
        // its number.
        named[e] = true;
        // Cut before markers are dropped, so they count towards the length.
        std::string name = Shown(text.bytes.substr(0, ElementNameSize - 1));
        if (!name.empty()) labels->name[e] = name;
    }
    return true;
}

std::string ElementLabel(const ElementLabels& labels, int element) {
    return "element " + std::to_string(element) + " (" + labels.name[element] + ")";
}

std::string ElementByteLabel(const ElementLabels& labels, int element, int k) {
    std::string role = ElementByteRole(element, k);
    return ElementLabel(labels, element) + " byte " + std::to_string(k) + (role.empty() ? "" : ", " + role);
}

const std::string& SettingLabel(const ElementLabels& labels, const SchemeField& field) {
    static const std::string none;
    // Each setting is a two-byte word, so offset SettingsTableAt + 6 is row 3. The index means
    // something only once the section below matches.
    int i = (field.offset - SettingsTableAt) / 2;
    return field.section == SettingsTablePart && field.kind == WordField && i < 4 ? labels.setting[i] : none;
}

bool ReadLabelsFor(const std::string* texts, ElementLabels* labels, std::string* error) {
    if (texts) return ReadElementLabels(*texts, labels, error);
    std::string ignored;
    if (ReadElementLabels(FoundCatalogue(), labels, &ignored)) return true;
    // The failed read has reset the names but not the settings, which may hold earlier labels.
    for (std::string& setting : labels->setting) setting.clear();
    DefaultElementLabels(labels);
    return true;
}
