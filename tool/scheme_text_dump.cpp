// Writing the text form of a scheme file.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "element_labels.h"
#include "platform/code_page_437.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme_fields.h"
#include "scheme_text.h"

namespace {

// Each of these lines starts with '#', so the build reads none of them as settings.
const char Preamble[] =
    "# Scheme file in text form; hkftool scheme build turns it back into the file.\n"
    "# '#' starts a comment. Byte lists are hexadecimal, other numbers decimal\n"
    "# (or 0x...). A colour is a byte or a name: [blinking] FOREGROUND on BACKGROUND,\n"
    "# the foreground one of the 16 PC colours, the background one of the first 8.\n"
    "# Bytes the text leaves out are 0. Element colours \"E.K = colour\" go through\n"
    "# the group bases; \"bytes N = ...\" sets attribute bytes from index N on.\n"
    "# A line \"built-in\" in [layout] fills the block with its built-in records in\n"
    "# element 9's colours before the layout lines apply.\n";

// Collects the text in out while the functions below walk the scheme. The scheme bytes and the
// labels are borrowed, so both must outlive the writer. Positions given to its methods are offsets
// into the file bytes and are not range checked here.
class Writer {
public:
    Writer(const uint8_t* bytes, const ElementLabels* names) : file(bytes), labels(names) {}

    // The format is argument 2 for the compiler's check because the object itself counts as
    // argument 1. Text past 511 bytes is cut, but the newline is added afterwards, so the line
    // still ends.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        out += line;
        out += '\n';
    }
    void Section(const char* name) {
        out += "\n[";
        out += name;
        out += "]\n";
    }
    // "name START = hh hh ..." in lines of 16, or one line when short.
    void Bytes(const char* name, int at, int size, const char* note) {
        // Up to 20 bytes stay on one line without a start index. A list of 40 is split at 0, 16
        // and 32 into lines of 16, 16 and 8 bytes, each with its start in the key. A size of 0
        // writes nothing.
        int chunk = size <= 20 ? size : 16;
        for (int start = 0; start < size; start += chunk) {
            int count = size - start < chunk ? size - start : chunk;
            std::string line = name;
            if (chunk < size) line += " " + std::to_string(start);
            line += " =" + Hex(at + start, count);
            if (note && start == 0) line += std::string("   # ") + note;
            out += line + '\n';
        }
    }
    // Puts a space before each byte, the first too, which is why callers end their own part with
    // "=" and no space.
    std::string Hex(int at, int count) const {
        std::string text;
        // A space, two digits and the terminator fill the four bytes exactly.
        char cell[4];
        for (int i = 0; i < count; ++i) {
            std::snprintf(cell, sizeof cell, " %02x", file[at + i]);
            text += cell;
        }
        return text;
    }
    uint16_t Word(int at) const { return GetWord(file + at); }

    const uint8_t* file;
    const ElementLabels* labels;  // or null
    std::string out;
};

// The glyphs of some bytes, as a quoted comment.
std::string Glyphs(const uint8_t* bytes, int count) {
    std::string text = "\"";
    for (int i = 0; i < count; ++i) {
        char utf8[8];
        // AppendUtf8 returns the end of what it wrote, so the text is taken as a range and needs
        // no terminator.
        char* end = AppendUtf8(utf8, Cp437ToUnicode(bytes[i]));
        text.append(utf8, end);
    }
    return text + "\"";
}

// "name = value" or the byte list of a plain field.
void PlainField(Writer& w, const SchemeField& f) {
    const char* name = TextName(f);
    // The note is built from its end forwards: the fixed note first, then the label in front of
    // it, then the glyphs in front of both.
    std::string note = TextNote(f) ? TextNote(f) : "";
    std::string label = w.labels ? SettingLabel(*w.labels, f) : "";
    if (!label.empty()) note = label + ", " + note;
    if (std::strcmp(f.name, "characters") == 0) note = Glyphs(w.file + f.offset, f.width) + ", " + note;
    // This points into note's own buffer, so a later change of note has to set it again, as the
    // out-of-range branch does.
    const char* shown = note.empty() ? nullptr : note.c_str();
    if (f.kind == ByteListField) {
        w.Bytes(name, f.offset, f.width, shown);
        return;
    }
    // A field that is neither a byte list nor a word is read as a single byte.
    int value = f.kind == WordField ? w.Word(f.offset) : w.file[f.offset];
    std::string line = std::string(name) + " = " + std::to_string(value);
    // A value outside the field's range is still written, so the dump keeps it. For example, 300
    // becomes "0x012c" and its comment begins "300 is out of the range", after the label if there
    // is one.
    if (!FieldValueAllowed(f, value)) {
        // Hexadecimal, which the build takes as it stands.
        char raw[16];
        std::snprintf(raw, sizeof raw, "0x%04x", unsigned(value));
        line = std::string(name) + " = " + raw;
        note = (label.empty() ? "" : label + ", ") + std::to_string(value) + " is out of the range " + TextNote(f);
        shown = note.c_str();
    }
    if (shown) {
        // Pads the setting to 30 columns so that the comments line up; a longer setting pushes its
        // comment to the right.
        w.Line("%-30s # %s", line.c_str(), shown);
    } else {
        w.Line("%s", line.c_str());
    }
}

// The bases are two-byte words in a row, so entry E lies 2 * E bytes after GroupBaseAt.
void GroupBases(Writer& w) {
    w.Line("# entry E = index of element E's first attribute byte");
    for (int e = 0; e < ElementCount; ++e)
        w.Line("%-10s # %s", (std::to_string(e) + " = " + std::to_string(w.Word(GroupBaseAt + 2 * e))).c_str(),
               w.labels ? w.labels->name[e].c_str() : ElementTitle(e));
    // The entries from ElementCount on have no element to name, so they go eight to a line under
    // the index of the first; the last line may be shorter.
    for (int e = ElementCount; e < GroupBaseCount; e += 8) {
        std::string values;
        for (int i = e; i < e + 8 && i < GroupBaseCount; ++i)
            values += " " + std::to_string(w.Word(GroupBaseAt + 2 * i));
        w.Line("%d =%s", e, values.c_str());
    }
}

void Attributes(Writer& w) {
    // Marks the attribute bytes written under an element, so the second part can list the rest. An
    // element of 3 bytes with base 40 marks 40 to 42. Where elements overlap, each lists the
    // shared byte.
    bool covered[AttributeByteCount] = {};
    for (int e = 0; e < ElementCount; ++e) {
        int base = w.Word(GroupBaseAt + 2 * e);
        int count = ElementByteCount[e];
        if (!count) {
            w.Line("# element %d: %s", e, ElementTitle(e));
            continue;
        }
        // This check keeps base + k inside both the file's attribute bytes and covered. The bytes
        // of a skipped element stay unmarked and so still appear in the list at the end, unless
        // another element covers them.
        if (!ElementInRange(e)) {
            w.Line("# element %d: %s; its group base %d reaches past the attribute bytes", e, ElementTitle(e), base);
            continue;
        }
        w.Line("# element %d: %s, %d byte%s from %d", e, ElementTitle(e), count, count == 1 ? "" : "s", base);
        for (int k = 0; k < count; ++k) {
            uint8_t value = w.file[AttributeBytesAt + base + k];
            covered[base + k] = true;
            std::string line = std::to_string(e) + "." + std::to_string(k) + " = " + ColourName(value);
            std::string role = ElementByteRole(e, k);
            // With labels, the element's own label leads and the role follows after a colon; an
            // empty role leaves the label alone.
            if (w.labels) role = w.labels->name[e] + (role.empty() ? "" : ": " + role);
            w.Line("%-34s # %02x %s", line.c_str(), value, role.c_str());
        }
    }
    w.Line("# bytes that no element uses");
    // Gathers neighbouring unmarked bytes, at most 16 to a line. If 50 to 69 are unmarked, the
    // lines are "bytes 50" with 16 values and "bytes 66" with 4.
    for (int at = 0; at < AttributeByteCount;) {
        if (covered[at]) {
            ++at;
            continue;
        }
        // The byte at this position is known to be unmarked, so count reaches at least 1 and the
        // outer loop moves on.
        int count = 0;
        while (at + count < AttributeByteCount && !covered[at + count] && count < 16) ++count;
        w.Line("bytes %d =%s", at, w.Hex(AttributeBytesAt + at, count).c_str());
        at += count;
    }
}

// A record is six bytes: a word for the column, then one byte each for width, extent, kind and
// attribute. A heading is a separate word elsewhere in the file; headingAt is read only when
// heading is true.
void Record(Writer& w, const std::string& key, int at, bool heading, int headingAt) {
    const uint8_t* r = w.file + at;
    std::string line = key + " = " + std::to_string(GetWord(r)) + " " + std::to_string(r[2]) + " " +
                       std::to_string(r[3]) + " " + std::to_string(r[4]);
    char attribute[8];
    std::snprintf(attribute, sizeof attribute, " 0x%02x", r[5]);
    line += attribute;
    if (heading) line += " " + std::to_string(w.Word(headingAt));
    // A record of zeros gets no colour comment, as its attribute 0 would otherwise be named like a
    // chosen colour.
    bool empty = !GetWord(r) && !r[2] && !r[3] && !r[4] && !r[5] && (!heading || !w.Word(headingAt));
    if (empty) {
        w.Line("%s", line.c_str());
    } else {
        w.Line("%-38s # %s", line.c_str(), ColourName(r[5]).c_str());
    }
}

void StatementRecords(Writer& w) {
    w.Line("# statement records: column width extent kind attribute");
    for (int i = 0; i < RecordSlots; ++i)
        Record(w, "statement " + std::to_string(i), StatementRecordFileAt(i), false, 0);
}

void ColumnTables(Writer& w) {
    for (int t = 0; t < ColumnTableCount; ++t) {
        // Tables are numbered from 1 in the text but from 0 in the file offsets; slots count from
        // 0 in both.
        w.Line("# column table %d: column width extent kind attribute heading", t + 1);
        w.Line("table %d count = %d", t + 1, w.Word(ColumnTableFileAt(t)));
        // Writes all the slots whatever the table's count says, so bytes beyond the count are kept
        // too.
        for (int i = 0; i < RecordSlots; ++i)
            Record(w, "table " + std::to_string(t + 1) + " slot " + std::to_string(i), ColumnSlotFileAt(t, i), true,
                   ColumnHeadingFileAt(t, i));
    }
}

void Field(Writer& w, const SchemeField& f) {
    if (f.kind == WordListField) {
        GroupBases(w);
    } else if (f.kind == RecordListField) {
        StatementRecords(w);
    } else if (f.kind == ColumnTableListField) {
        // The attribute bytes are told by their offset, not by kind. This test must come before
        // the plain case, which would write them without their elements.
        ColumnTables(w);
    } else if (f.offset == AttributeBytesAt) {
        Attributes(w);
    } else {
        PlainField(w, f);
    }
}

}  // namespace

std::string DumpSchemeText(const uint8_t* bytes, const ElementLabels* labels) {
    // Must come before the fields are written: ElementInRange is given only an element number, not
    // these bytes.
    DecodeScheme(bytes);  // for the group-base rule
    Writer w(bytes, labels);
    w.out = Preamble;
    const char* section = "";
    for (const SchemeField& f : SchemeFields) {
        // A heading is written when the section differs from that of the field before, so fields
        // of one section must stand together in SchemeFields or its heading is repeated.
        if (std::strcmp(TextSection(f), section) != 0) {
            section = TextSection(f);
            w.Section(section);
        }
        Field(w, f);
    }
    return w.out;
}
