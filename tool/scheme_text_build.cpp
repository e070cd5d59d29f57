// Reading the text form of a scheme file back into its bytes.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/little_endian.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "scheme_fields.h"
#include "scheme_text.h"
#include "utf8_text.h"

namespace {

// Statements take effect in this order, whatever their order in the text:
// plain bytes first, then element colours (which follow the group bases),
// then the built-in layout (which follows element 9), then layout fields.
enum Phase { PlainPhase, ElementPhase, BuiltInLayoutPhase, LayoutPhase };

// One accepted line of the text. Its key has at least one word, except for "built-in", where key
// and value are both empty; the Apply methods read key[0] on that ground.
struct Statement {
    int line;
    std::string section;
    std::vector<std::string> key;
    std::string value;
    Phase phase;
};

// The carriage return is stripped too, so text with CRLF line ends reads the same as text with LF
// alone.
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Runs of blanks count as one gap, and blank text gives no words. After the last word at becomes
// npos, from which the next search finds nothing, and that ends the loop.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        size_t end = text.find_first_of(" \t", at);
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The line without its comment; '#' inside quotes is kept.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // A quote that is never closed keeps the rest of the line, '#' included, and ByteList then
        // reports the missing quote.
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Sets no limit on length, so callers test the size before they hand the word to std::stoul. The
// cast is needed because std::isxdigit is undefined for negative values, which a byte of a UTF-8
// character can be where char is signed.
bool IsHex(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
}

// Decimal, or hexadecimal after 0x; -1 when it is neither or above limit.
long Number(const std::string& word, long limit) {
    // "0x" alone is too short to count as hexadecimal and then fails the digit test on its 'x'.
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    std::string digits = hex ? word.substr(2) : word;
    // The length is counted with leading zeros, so "000000001" is refused although its value is
    // small. A sign is refused by the digit test below.
    if (digits.empty() || digits.size() > 8) return -1;
    for (char c : digits)
        if (hex ? !std::isxdigit(uint8_t(c)) : !std::isdigit(uint8_t(c))) return -1;
    long value = std::stol(digits, nullptr, hex ? 16 : 10);
    return value > limit ? -1 : value;
}

// Turns text into bytes in two steps: Parse collects statements and notes bad lines, then Apply
// writes the statements in order of phase. Failures go into errors and do not stop the work, so
// one run can report many of them. An object serves for one text, since statements and firstLines
// are never emptied.
class Builder {
public:
    // With clear, the file starts as zeros with the header holding the
    // section offsets as the editor's save writes them, unless the text
    // says otherwise; else the text edits the bytes it names.
    Builder(uint8_t* bytes, bool clear) : file(bytes) {
        if (!clear) return;
        std::memset(file, 0, SchemeFileSize);
        for (int part = AttributeTablePart; part <= LayoutBlockPart; ++part)
            PutWord(file + 2 * (part - 1), uint16_t(SchemeSections[part].offset));
    }

    void Parse(const std::string& text);
    void Apply();

    std::vector<SchemeTextError> errors;

private:
    int ParseLine(int number, const std::string& line, std::string* section);
    // Keeps s, unless its key came before.
    int Add(const Statement& s);
    // The Apply methods return 0 only after a failure has been recorded, so Apply can ignore their
    // results and go on to the next statement.
    int ApplyPlain(const Statement& s);
    int ApplyElement(const Statement& s);
    int ApplyBuiltInLayout(const Statement& s);
    int ApplyLayout(const Statement& s);
    int ApplyField(const Statement& s, bool* found);
    int ApplyRecord(const Statement& s, int at, int headingAt);

    // Records a failure; always 0, so that callers can return it.
    int Fail(int line, const std::string& message) {
        errors.push_back({line, message});
        return 0;
    }
    int Fail(const Statement& s, const std::string& message) { return Fail(s.line, message); }
    int NumberOf(const Statement& s, const std::string& word, long limit, const char* what, long* value);
    int ByteList(const Statement& s, std::vector<uint8_t>* bytes);
    int Colour(const Statement& s, uint8_t* colour);
    int PutBytes(const Statement& s, int at, int room, int start, const char* what);

    // The caller's buffer of SchemeFileSize bytes, written in place.
    uint8_t* file;
    std::vector<Statement> statements;
    std::map<std::string, int> firstLines;  // line of each key
};

// The only names ParseLine accepts in brackets; a new section has to be added here before its
// lines can be read.
const char* const Sections[] = {HeaderSection,   GroupBaseSection, AttributeSection,
                                SettingsSection, KeyLineSection,   LayoutSection};

void Builder::Parse(const std::string& text) {
    std::string section;
    int number = 0;
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte order mark
    // With <= the last line needs no line end. Text that does end in one gives an extra empty
    // line, which ParseLine skips.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Checked before the comment is cut off, so a comment has to be valid UTF-8 as well.
        // ByteList can then decode quoted text without meeting a broken sequence.
        size_t invalid = InvalidUtf8At(line);
        if (invalid != std::string::npos)
            Fail(++number, "invalid UTF-8 at byte " + std::to_string(invalid + 1) + " of the line");
        else
            ParseLine(++number, Trimmed(WithoutComment(line)), &section);
        at = end + 1;
    }
}

// The key of s with its numbers in one spelling, so that "9.0" and "9.00"
// or "0x10" and "16" are the same key.
std::string KeyOf(const Statement& s) {
    auto spelt = [](const std::string& word) {
        // A word that is no number gives -1 and stays as written, so names pass through unchanged
        // and "table 0x2 slot 04" becomes "table 2 slot 4".
        long value = Number(word, 0xFFFFFFFFL);
        return value < 0 ? word : std::to_string(value);
    };
    std::string key = s.section;
    for (const std::string& word : s.key) {
        size_t dot = word.find('.');
        key += ' ';
        key += dot == std::string::npos ? spelt(word) : spelt(word.substr(0, dot)) + "." + spelt(word.substr(dot + 1));
    }
    return key;
}

// Only equal keys clash. "characters" and "characters 0" are different keys, so both are kept even
// though they write to the same bytes, and the later line wins.
int Builder::Add(const Statement& s) {
    std::string key = KeyOf(s);
    // emplace leaves an existing entry alone, so a third use of a key is still reported against
    // the first line. The repeated statement is dropped, and the first one still takes effect.
    auto [first, added] = firstLines.emplace(key, s.line);
    if (!added) {
        std::string written = s.key.empty() ? "built-in" : s.key[0];
        for (size_t i = 1; i < s.key.size(); ++i) written += " " + s.key[i];
        return Fail(s, "'" + written + "' is given twice (first on line " + std::to_string(first->second) + ")");
    }
    statements.push_back(s);
    return 1;
}

int Builder::ParseLine(int number, const std::string& line, std::string* section) {
    if (line.empty()) return 1;
    if (line.front() == '[') {
        // This also catches a lone "[", so the line has at least two characters when the brackets
        // are cut off below.
        if (line.back() != ']') return Fail(number, "section name without closing ']'");
        std::string name = Trimmed(line.substr(1, line.size() - 2));
        for (const char* candidate : Sections)
            if (name == candidate) {
                *section = name;
                return 1;
            }
        return Fail(number, "unknown section [" + name + "]");
    }
    if (section->empty()) return Fail(number, "a line before the first [section]");
    Statement s{number, *section, {}, {}, PlainPhase};
    // The one statement without '='. It has to be recognised before the search for '=' below,
    // which would refuse it.
    if (*section == LayoutSection && line == "built-in") {
        s.phase = BuiltInLayoutPhase;
        return Add(s);
    }
    // The first '=' divides the line, so a quoted value may contain others, as in characters =
    // "a=b".
    size_t equals = line.find('=');
    if (equals == std::string::npos) return Fail(number, "expected 'name = value'");
    s.key = Words(line.substr(0, equals));
    s.value = Trimmed(line.substr(equals + 1));
    if (s.key.empty()) return Fail(number, "missing name before '='");
    if (s.value.empty()) return Fail(number, "missing value after '='");
    // In this section "bytes" addresses the attribute bytes directly and stays plain. Any other
    // name is taken for an element key such as "9.3", whose place depends on the group bases.
    if (*section == AttributeSection && s.key[0] != "bytes") s.phase = ElementPhase;
    // Every named value of the section waits for the last phase, so it overrides what "built-in"
    // produces even when it stands above that line.
    if (*section == LayoutSection) s.phase = LayoutPhase;
    return Add(s);
}

void Builder::Apply() {
    // The sort is stable, so within a phase statements keep the order of the text and the later of
    // two overlapping ones wins.
    std::stable_sort(statements.begin(), statements.end(),
                     [](const Statement& a, const Statement& b) { return a.phase < b.phase; });
    // The element and built-in layout phases work on the scheme in memory,
    // the others on the file's bytes.
    auto inMemory = [](Phase phase) { return phase == ElementPhase || phase == BuiltInLayoutPhase; };
    Phase current = PlainPhase;
    for (const Statement& s : statements) {
        if (s.phase != current) {
            // Leaving a phase that works in memory saves its changes; without this the next phase
            // would read or edit bytes that lack them. The decode on entry likewise picks up group
            // bases that plain statements have just written. Text with only plain and layout lines
            // passes through neither call.
            if (inMemory(current)) EncodeScheme(file);
            if (inMemory(s.phase)) DecodeScheme(file);
            current = s.phase;
        }
        switch (s.phase) {
        case PlainPhase: ApplyPlain(s); break;
        case ElementPhase: ApplyElement(s); break;
        case BuiltInLayoutPhase: ApplyBuiltInLayout(s); break;
        case LayoutPhase: ApplyLayout(s); break;
        }
    }
    // Saves the changes when the last statement belonged to a phase in memory, as no later change
    // of phase does it.
    if (inMemory(current)) EncodeScheme(file);
}

int Builder::NumberOf(const Statement& s, const std::string& word, long limit, const char* what, long* value) {
    *value = Number(word, limit);
    // The value is -1 after a failure, so callers must return without using it. The limit itself
    // is allowed: with 255, "255" and "0xFF" pass and "256" fails.
    if (*value < 0) return Fail(s, std::string("bad ") + what + " '" + word + "' (0 to " + std::to_string(limit) + ")");
    return 1;
}

// A list mixes hexadecimal bytes and quoted text freely: 3c "ab" gives 3C 61 62. Quoted text has
// no escapes, so a quote character has to be written as its byte: "a" 22 "b" gives 61 22 62.
int Builder::ByteList(const Statement& s, std::vector<uint8_t>* bytes) {
    const std::string& v = s.value;
    size_t at = 0;
    while ((at = v.find_first_not_of(" \t", at)) != std::string::npos) {
        if (v[at] == '"') {
            size_t close = v.find('"', at + 1);
            if (close == std::string::npos) return Fail(s, "text without closing '\"'");
            for (size_t i = at + 1; i < close;) {
                char32_t character = 0;
                // length counts UTF-8 bytes, while each character adds a single byte to the list:
                // an é takes two bytes in the text and becomes 82.
                int length = DecodeUtf8(v.data() + i, int(close - i), &character);
                int byte = length ? UnicodeToCp437(character) : -1;
                if (byte < 0) {
                    char message[64];
                    std::snprintf(message, sizeof message, "character U+%04X is not in code page 437",
                                  unsigned(character));
                    return Fail(s, message);
                }
                bytes->push_back(uint8_t(byte));
                i += length;
            }
            at = close + 1;
            continue;
        }
        size_t end = v.find_first_of(" \t", at);
        std::string word = v.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // The length is tested as well because IsHex accepts any number of digits. A single digit
        // is enough, so "7" is the byte 07.
        if (word.size() > 2 || !IsHex(word)) return Fail(s, "bad byte '" + word + "' (two hexadecimal digits)");
        bytes->push_back(uint8_t(std::stoul(word, nullptr, 16)));
        at = end;
    }
    return 1;
}

int Builder::Colour(const Statement& s, uint8_t* colour) {
    const std::string& v = s.value;
    // One or two hexadecimal digits are read as hexadecimal even without a prefix, so "10" is 16,
    // not ten. Longer values need 0x, and all others are looked up as colour names, with a
    // negative result for failure.
    long number = v.size() <= 2 && IsHex(v)                                     ? long(std::stoul(v, nullptr, 16))
                  : v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X') ? Number(v, 255)
                                                                                : ParseColourName(v);
    if (number < 0) return Fail(s, "bad colour '" + v + "': " + ColourNameProblem(v));
    *colour = uint8_t(number);
    return 1;
}

// The byte list of s into room bytes at file offset at, from start on.
int Builder::PutBytes(const Statement& s, int at, int room, int start, const char* what) {
    std::vector<uint8_t> bytes;
    // The whole list is read and measured before anything is copied, so a bad list leaves the
    // file's bytes as they were.
    if (!ByteList(s, &bytes)) return 0;
    // start counts from the beginning of the room: in 10 bytes, two bytes from 8 on end exactly at
    // the limit, while three would reach 11 and are refused.
    if (start + int(bytes.size()) > room)
        return Fail(s, std::to_string(bytes.size()) + " bytes from " + std::to_string(start) + " do not fit " + what +
                           " (" + std::to_string(room) + " bytes)");
    std::copy(bytes.begin(), bytes.end(), file + at + start);
    return 1;
}

// An unknown name is no failure here: it returns 1 with found false, and the caller words the
// message for its section. A result of 0 means that an error is already recorded, and the caller
// must not add a second.
int Builder::ApplyField(const Statement& s, bool* found) {
    *found = false;
    for (const SchemeField& f : SchemeFields) {
        const char* name = TextName(f);
        if (!IsPlainField(f) || s.section != TextSection(f) || s.key[0] != name) continue;
        *found = true;
        if (f.kind == ByteListField) {
            if (s.key.size() > 2) return Fail(s, std::string("expected '") + name + " [START] = bytes'");
            long start = 0;
            // Without a start the list begins at the field's first byte; bytes of the field beyond
            // the end of the list keep their values.
            if (s.key.size() == 2 && !NumberOf(s, s.key[1], f.width - 1, "start", &start)) return 0;
            return PutBytes(s, f.offset, f.width, int(start), name);
        }
        if (s.key.size() != 1) return Fail(s, std::string("expected '") + name + " = number'");
        long value;
        // This limit holds for hexadecimal values too. Only the field's narrower range can be
        // passed over by writing 0x, so 0x100 still fails for a field of one byte.
        if (!NumberOf(s, s.value, f.kind == WordField ? 65535 : 255, name, &value)) return 0;
        // A value in hexadecimal is taken as it stands, as the dump writes one out of range.
        bool raw = s.value.size() > 2 && s.value[0] == '0' && (s.value[1] == 'x' || s.value[1] == 'X');
        if (!raw && !FieldValueAllowed(f, value))
            return Fail(s, std::string(name) + " = " + s.value + " is out of its range (" + TextNote(f) +
                               "; a value written in hexadecimal is kept as it is)");
        if (f.kind == WordField) {
            PutWord(file + f.offset, uint16_t(value));
        } else {
            file[f.offset] = uint8_t(value);
        }
        return 1;
    }
    return 1;
}

int Builder::ApplyPlain(const Statement& s) {
    if (s.section == GroupBaseSection) {
        long entry, base;
        if (s.key.size() != 1) return Fail(s, "expected 'ENTRY = base ...'");
        if (!NumberOf(s, s.key[0], GroupBaseCount - 1, "group base entry", &entry)) return 0;
        std::vector<std::string> values = Words(s.value);
        // The values fill consecutive entries from the one named: "3 = 10 20" sets entry 3 to 10
        // and entry 4 to 20. The count is checked before the first write.
        if (entry + long(values.size()) > GroupBaseCount)
            return Fail(s, "more group bases than the " + std::to_string(GroupBaseCount) + " entries hold");
        for (const std::string& value : values) {
            // Values are checked one at a time as they are written, so a bad third value leaves
            // the first two in the file's bytes.
            if (!NumberOf(s, value, 65535, "group base", &base)) return 0;
            PutWord(file + GroupBaseAt + 2 * entry++, uint16_t(base));
        }
        return 1;
    }
    if (s.section == AttributeSection) {
        long start;
        // The first word is known to be "bytes" here, since ParseLine puts every other name of
        // this section in ElementPhase; only the index can be missing.
        if (s.key.size() != 2) return Fail(s, "expected 'bytes INDEX = bytes'");
        if (!NumberOf(s, s.key[1], AttributeByteCount - 1, "attribute index", &start)) return 0;
        return PutBytes(s, AttributeBytesAt, AttributeByteCount, int(start), "the attribute bytes");
    }
    bool found;
    if (!ApplyField(s, &found)) return 0;
    return found ? 1 : Fail(s, "unknown name '" + s.key[0] + "' in [" + s.section + "]");
}

int Builder::ApplyElement(const Statement& s) {
    const std::string& key = s.key[0];
    size_t dot = key.find('.');
    if (s.key.size() != 1 || dot == std::string::npos)
        return Fail(s, "expected 'ELEMENT.BYTE = colour' or 'bytes INDEX = bytes'");
    long element, k;
    if (!NumberOf(s, key.substr(0, dot), ElementCount - 1, "element", &element)) return 0;
    // The part after the dot is a whole number, not a fraction: "9.1" is byte 1 and "9.10" is byte
    // 10. The limit of 255 is only a first bound; the element's own count is tested below.
    if (!NumberOf(s, key.substr(dot + 1), 255, "byte number", &k)) return 0;
    std::string name = "element " + std::to_string(element);
    int count = ElementByteCount[element];
    if (count == 0) return Fail(s, name + " has no colours");
    if (k >= count)
        return Fail(s, name + " has " + std::to_string(count) + " colours (0 to " + std::to_string(count - 1) + ")");
    // Must come before ElementBytes, because a group base taken from the text can place the
    // element outside the attribute bytes.
    if (!ElementInRange(int(element))) return Fail(s, name + ": its group base reaches past the attribute bytes");
    // The colour goes into the scheme in memory, not into file; it gets there when Apply encodes.
    return Colour(s, ElementBytes(int(element)) + k);
}

int Builder::ApplyBuiltInLayout(const Statement& s) {
    if (!ElementInRange(9)) return Fail(s, "built-in layout: element 9's group base reaches past the attribute bytes");
    // BuildDefaultLayout comes after the colours and the width are set. Element statements have
    // run by now, so a colour that the text gives to element 9 shows in the built-in layout.
    for (int k = 0; k < 10; ++k) StatementColours[k] = ElementColour(9, k);
    LayoutColumnWidth = 8;
    BuildDefaultLayout();
    return 1;
}

int Builder::ApplyRecord(const Statement& s, int at, int headingAt) {
    std::vector<std::string> values = Words(s.value);
    // headingAt is the file offset of the heading, and 0 means that the record has none. Statement
    // slots therefore take five values and table slots six.
    size_t wanted = headingAt ? 6 : 5;
    if (values.size() != wanted)
        return Fail(s, headingAt ? "expected 'column width extent kind attribute heading'"
                                 : "expected 'column width extent kind attribute'");
    static const char* const names[6] = {"column", "width", "extent", "kind", "attribute", "heading"};
    long v[6];
    // Column and heading are stored as 16-bit words, and the four between them as single bytes.
    // All values are checked before the first write, so a bad one leaves the record unchanged.
    for (size_t i = 0; i < wanted; ++i)
        if (!NumberOf(s, values[i], i == 0 || i == 5 ? 65535 : 255, names[i], &v[i])) return 0;
    PutWord(file + at, uint16_t(v[0]));
    // The column fills the bytes at and at + 1, so width, extent, kind and attribute follow at at
    // + 2 to at + 5.
    for (int i = 1; i < 5; ++i) file[at + 1 + i] = uint8_t(v[i]);
    if (headingAt) PutWord(file + headingAt, uint16_t(v[5]));
    return 1;
}

int Builder::ApplyLayout(const Statement& s) {
    const std::vector<std::string>& key = s.key;
    if (key[0] == "statement") {
        long slot;
        if (key.size() != 2) return Fail(s, "expected 'statement SLOT = ...'");
        if (!NumberOf(s, key[1], RecordSlots - 1, "statement slot", &slot)) return 0;
        return ApplyRecord(s, StatementRecordFileAt(int(slot)), 0);
    }
    if (key[0] == "table") {
        const char* shape = "expected 'table N count = ...' or 'table N slot S = ...'";
        long number, slot, count;
        if (key.size() < 3) return Fail(s, shape);
        // Tables are numbered from 1 in the text but from 0 in the file functions, while slots
        // start at 0 in both: "table 2 slot 4" is table 1, slot 4 below. Number is called directly
        // because NumberOf would let 0 through.
        number = Number(key[1], ColumnTableCount);
        if (number < 1) return Fail(s, "bad table '" + key[1] + "' (1 to " + std::to_string(ColumnTableCount) + ")");
        int table = int(number - 1);
        if (key.size() == 3 && key[2] == "count") {
            if (!NumberOf(s, s.value, 65535, "count", &count)) return 0;
            PutWord(file + ColumnTableFileAt(table), uint16_t(count));
            return 1;
        }
        // A key cut short, such as "table 2 slot", also ends here, so key[3] exists below.
        if (key.size() != 4 || key[2] != "slot") return Fail(s, shape);
        if (!NumberOf(s, key[3], RecordSlots - 1, "slot", &slot)) return 0;
        return ApplyRecord(s, ColumnSlotFileAt(table, int(slot)), ColumnHeadingFileAt(table, int(slot)));
    }
    bool found;
    if (!ApplyField(s, &found)) return 0;
    return found ? 1 : Fail(s, "unknown name '" + key[0] + "' in [layout]");
}

}  // namespace

namespace {

int ApplySchemeText(const std::string& text, uint8_t* bytes, bool clear, std::vector<SchemeTextError>* errors) {
    Builder builder(bytes, clear);
    builder.Parse(text);
    // Runs even when Parse found errors, so that mistakes in values are reported together with
    // mistakes in form. The bytes may thus be changed although the call fails.
    builder.Apply();
    // Apply records its errors by phase and after those of Parse, so they have to be put in line
    // order before the list is cut.
    std::stable_sort(builder.errors.begin(), builder.errors.end(),
                     [](const SchemeTextError& a, const SchemeTextError& b) { return a.line < b.line; });
    // With 25 errors the first 20 stay and an entry "and 5 more errors" follows, so the list can
    // hold one more than the limit. That entry takes the line of the last error kept.
    if (builder.errors.size() > size_t(SchemeTextErrorLimit)) {
        int more = int(builder.errors.size()) - SchemeTextErrorLimit;
        builder.errors.resize(size_t(SchemeTextErrorLimit));
        builder.errors.push_back({builder.errors.back().line, "and " + std::to_string(more) + " more errors"});
    }
    *errors = builder.errors;
    return errors->empty();
}

// The first error only, for callers that report one.
int ApplySchemeText(const std::string& text, uint8_t* bytes, bool clear, int* errorLine, std::string* error) {
    std::vector<SchemeTextError> errors;
    // A result of 0 means that there is at least one error, so errors[0] exists below. On success
    // errorLine and error are left as they were.
    if (ApplySchemeText(text, bytes, clear, &errors)) return 1;
    *errorLine = errors[0].line;
    *error = errors[0].message;
    return 0;
}

}  // namespace

// The buffer may hold anything beforehand, since the Builder clears it first.
int BuildSchemeText(const std::string& text, uint8_t* bytes, std::vector<SchemeTextError>* errors) {
    return ApplySchemeText(text, bytes, true, errors);
}

int BuildSchemeText(const std::string& text, uint8_t* bytes, int* errorLine, std::string* error) {
    return ApplySchemeText(text, bytes, true, errorLine, error);
}

// Nothing is cleared, so bytes must already hold a complete file of SchemeFileSize bytes; empty
// text leaves it unchanged and succeeds.
int EditSchemeText(const std::string& text, uint8_t* bytes, int* errorLine, std::string* error) {
    return ApplySchemeText(text, bytes, false, errorLine, error);
}
