// hkftool scheme set and get: change values of a scheme file by their keys
// in the text form, and print one.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme_fields.h"
#include "scheme_keys.h"
#include "scheme_text.h"
#include "standard_output.h"
#include "tool_files.h"

namespace {

// The widest column the statement-list screen accepts.
constexpr int MaxColumnWidth = 250;

// Strips spaces and tabs at both ends; text of nothing else gives "", which RunSchemeSet rejects
// as a missing value.
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Hexadecimal bytes, as a byte list is written ("3c 3e").
bool IsByteWords(const std::string& value) {
    size_t at = 0;
    while ((at = value.find_first_not_of(' ', at)) != std::string::npos) {
        size_t end = std::min(value.find(' ', at), value.size());
        // A word of three or more characters cannot be one byte, so "add" is text while "ad"
        // counts as the byte AD. A user who means the letters "ad" has to quote them.
        if (end - at > 2) return false;
        for (size_t i = at; i < end; ++i)
            if (!std::isxdigit(uint8_t(value[i]))) return false;
        at = end;
    }
    return true;
}

// A word meant as a number, not as text: decimal digits ("300", "-1") or
// "0x" and more ("0x7a").
bool IsNumberWord(const std::string& word) {
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    size_t from = hex ? 2 : word.find_first_not_of("+-") == 1 ? 1 : 0;
    if (from >= word.size()) return false;
    for (size_t i = from; i < word.size(); ++i)
        if (hex ? !std::isalnum(uint8_t(word[i])) : !std::isdigit(uint8_t(word[i]))) return false;
    return true;
}

// Whether a byte list given without quotes is meant as bytes: every word a
// byte ("3c") or a number, which the byte list then refuses unless it is a
// byte. Anything else is text.
bool IsMeantAsBytes(const std::string& value) {
    size_t at = 0;
    while ((at = value.find_first_not_of(' ', at)) != std::string::npos) {
        size_t end = std::min(value.find(' ', at), value.size());
        std::string word = value.substr(at, end - at);
        if (!IsByteWords(word) && !IsNumberWord(word)) return false;
        at = end;
    }
    return true;
}

// Whether the key is a colour of element 9, the statement-list screen's.
bool IsStatementListColour(const SchemeKey& key) {
    if (key.section != AttributeSection || key.words.size() != 1) return false;
    const std::string& word = key.words[0];
    size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string element = word.substr(0, dot);  // decimal, or hexadecimal after 0x
    char* end = nullptr;
    long number = std::strtol(element.c_str(), &end,
                              element.size() > 2 && element[0] == '0' && (element[1] | 0x20) == 'x' ? 16 : 10);
    return *end == 0 && number == 9;
}

// What the statement-list screen writes when it is left, the width given
// (as it is typed there) or the one it starts with: its colours from
// element 9, then the refresh of the block.
bool LeaveStatementListScreen(uint8_t* bytes, int width, std::string* error) {
    DecodeScheme(bytes);
    if (!ElementInRange(9)) {
        *error = "the statement-list screen cannot open: element 9's group base reaches past the attribute bytes";
        return false;
    }
    for (int k = 0; k < 10; ++k) StatementColours[k] = ElementColour(9, k);
    LayoutColumnWidth = uint16_t(width >= 0 ? width : Scheme.LayoutBlock[LayoutColumnWidthAt]);
    RefreshLayoutColours();
    EncodeScheme(bytes);
    return true;
}

// Gives -1 for anything but 0 to 250, which the caller tells apart from the valid width 0. The
// length test comes first and keeps std::stoi in range: "250" gives 250, "251" gives -1, and
// "0008" is refused for its four characters.
int ColumnWidthValue(const std::string& value) {
    if (value.size() > 3 || !IsDecimal(value)) return -1;
    int width = std::stoi(value);
    return width <= MaxColumnWidth ? width : -1;
}

// "9.00" and "9.0" alike, as the build reads them.
std::string Normal(const std::string& word) {
    // Each side of the dot is a number of its own, so "9.00" becomes "9" and "0" and is joined as
    // "9.0", while "9.10" stays apart from "9.1".
    size_t dot = word.find('.');
    if (dot != std::string::npos) return Normal(word.substr(0, dot)) + "." + Normal(word.substr(dot + 1));
    // Words longer than nine digits come back unchanged, since std::stol could overflow on them.
    if (word.size() > 9 || !IsDecimal(word)) return word;
    return std::to_string(std::stol(word));
}

// Compares word by word in normal form, so "table 02 slot 4" matches "table 2 slot 4". Keys with
// different numbers of words never match, which keeps "characters" apart from "characters 2".
bool SameKey(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Normal(a[i]) != Normal(b[i])) return false;
    return true;
}

// The value of a line of the dump in the key's section, or false.
bool DumpedValue(const std::string& dump, const SchemeKey& key, std::string* value) {
    std::string section;
    size_t at = 0;
    while (at < dump.size()) {
        size_t end = std::min(dump.find('\n', at), dump.size());
        std::string line = Trimmed(dump.substr(at, end - at).substr(0, dump.substr(at, end - at).find('#')));
        at = end + 1;
        // The section holds for the lines that follow until the next bracketed line replaces it.
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') section = line.substr(1, line.size() - 2);
        size_t equals = line.find('=');
        if (section != key.section || equals == std::string::npos) continue;
        SchemeKey dumped;
        std::string ignored;
        // The dump's own name goes through ReadSchemeKey as well, so both keys are split the same
        // way. The section is put in front because a name such as "reserved" alone could belong to
        // several sections.
        if (!ReadSchemeKey("[" + section + "]" + line.substr(0, equals), &dumped, &ignored)) continue;
        if (!SameKey(dumped.words, key.words)) continue;
        *value = Trimmed(line.substr(equals + 1));
        return true;
    }
    return false;
}

// One byte of a byte list, or one group base, that the dump shows inside
// a longer line; false when the key names none.
bool ValueInside(const uint8_t* bytes, const SchemeKey& key, std::string* value) {
    long index = -1;
    const std::string& last = key.words.back();
    // At most four digits, so std::stol cannot overflow; a key that ends in a name, not an index,
    // stops here.
    if (last.size() > 4 || !IsDecimal(last)) return false;
    index = std::stol(last);
    char text[8];
    // Group bases are 16-bit words, hence two bytes for each index: entry 3 is read at GroupBaseAt
    // + 6.
    if (key.section == GroupBaseSection && key.words.size() == 1 && index < GroupBaseCount) {
        *value = std::to_string(GetWord(bytes + GroupBaseAt + 2 * index));
        return true;
    }
    if (key.words.size() != 2 || !IsByteListKey(key)) return false;
    // The attribute bytes are the default for their section, and a named field replaces them. If
    // neither applies, size stays 0 and the index test below refuses every index.
    int at = key.section == AttributeSection ? AttributeBytesAt : 0;
    int size = key.section == AttributeSection ? AttributeByteCount : 0;
    if (const SchemeField* field = KeyField(key)) {
        at = field->offset;
        size = field->width;
    }
    if (index >= size) return false;
    std::snprintf(text, sizeof text, "%02x", bytes[at + index]);
    *value = text;
    return true;
}

// The settings of one set as text form, in two parts: the layout keys are
// applied last, so that they win over what the statement-list screen's
// refresh writes. Each part knows the operand of each of its lines.
struct SetText {
    std::string text;
    std::vector<size_t> operands;  // of line 1, 2, ...

    void Add(const std::string& lines, size_t operand) {
        text += lines;
        operands.insert(operands.end(), size_t(std::count(lines.begin(), lines.end(), '\n')), operand);
    }
    bool ApplyTo(uint8_t* bytes, const CommandLine& line, int* status) const {
        int failedLine = 0;
        std::string error;
        if (EditSchemeText(text, bytes, &failedLine, &error)) return true;
        size_t operand = size_t(failedLine - 1) < operands.size() ? operands[size_t(failedLine - 1)] : 0;
        *status = line.Fail("'" + (operand ? line.operands[operand] : "") + "': " + error);
        return false;
    }
};

}  // namespace

int RunSchemeSet(const CommandLine& line) {
    const std::string& path = line.operands[0];
    std::string file, error;
    if (!ReadSchemeFile(path, &file, &error)) return line.Fail(error);
    SetText plain, layout;
    int width = -1;
    bool statementListColour = false;
    for (size_t i = 1; i < line.operands.size(); ++i) {
        const std::string& setting = line.operands[i];
        size_t equals = setting.find('=');
        if (equals == std::string::npos) return BadUsage(line.command, "expected KEY=VALUE, not '" + setting + "'");
        std::string value = Trimmed(setting.substr(equals + 1));
        SchemeKey key;
        if (!ReadSchemeKey(setting.substr(0, equals), &key, &error)) return line.Fail(error);
        if (value.empty() || value.find_first_of("\n\r") != std::string::npos)
            return line.Fail("'" + setting + "': expected one line of value after '='");
        if (key.section.empty()) {
            if (width >= 0) return line.Fail("'" + setting + "': " + ColumnWidthKey + " is given twice");
            width = ColumnWidthValue(value);
            if (width < 0) return line.Fail("'" + setting + "': the column width is a number from 0 to 250");
            continue;
        }
        // Text for a byte list need not be quoted.
        if (IsByteListKey(key) && value.find('"') == std::string::npos && !IsMeantAsBytes(value))
            value = '"' + value + '"';
        statementListColour = statementListColour || IsStatementListColour(key);
        (key.section == LayoutSection ? layout : plain)
            .Add("[" + key.section + "]\n" + key.Spelt() + " = " + value + "\n", i);
    }
    uint8_t* bytes = reinterpret_cast<uint8_t*>(file.data());
    int status = 0;
    if (!plain.ApplyTo(bytes, line, &status)) return status;
    // As the editor leaves the statement-list screen after a change there.
    if ((width >= 0 || statementListColour) && !LeaveStatementListScreen(bytes, width, &error)) return line.Fail(error);
    if (!layout.ApplyTo(bytes, line, &status)) return status;
    if (path == "-") {  // a filter: standard input to standard output
        std::fwrite(file.data(), 1, file.size(), stdout);
        return CloseStandardOutput() ? 0 : 1;
    }
    if (!WriteOutput(path, file, &error)) return line.Fail(error);
    return 0;
}

// Prints the bare value and a line end, with no key.
int RunSchemeGet(const CommandLine& line) {
    std::string file, error, value;
    if (!ReadSchemeFile(line.operands[0], &file, &error)) return line.Fail(error);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
    SchemeKey key;
    if (!ReadSchemeKey(line.operands[1], &key, &error)) return line.Fail(error);
    if (key.section.empty()) {
        value = std::to_string(bytes[LayoutBlockAt + LayoutColumnWidthAt]);
    } else if (!DumpedValue(DumpSchemeText(bytes), key, &value) && !ValueInside(bytes, key, &value)) {
        return line.Fail("no value '" + key.Spelt() + "' in [" + key.section + "]");
    }
    std::printf("%s\n", value.c_str());
    return CloseStandardOutput() ? 0 : 1;
}
