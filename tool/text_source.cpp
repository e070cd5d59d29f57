/*
 * Converts between source lines and catalogue texts. ParseTextSource cuts the source into lines,
 * checks each for valid UTF-8 and hands it to ParseLine, which reads number, kind and quoted text
 * through a LineReader; ParseQuoted turns the characters into code page 437 bytes. The helpers
 * report trouble as a message, with an empty string for success, and ParseTextSource adds name and
 * line number. FormatTextLine goes the other way and must write only what ParseQuoted can read
 * back.
 */
#include "text_source.h"

#include <cstdio>

#include "platform/code_page_437.h"
#include "platform/text_bytes.h"
#include "utf8_text.h"

namespace {

// A cursor over one line. It refers to the caller's string instead of copying it, so that string
// must outlive the reader.
struct LineReader {
    const std::string& line;
    size_t at = 0;

    bool AtEnd() const { return at >= line.size(); }
    char Peek() const { return AtEnd() ? '\0' : line[at]; }
    void SkipSpaces() {
        while (!AtEnd() && (line[at] == ' ' || line[at] == '\t')) ++at;
    }
    // A quote ends a word too, so the space between the kind and the text may be left out. At a
    // quote or the end of the line the word is empty and the cursor stays put.
    std::string Word() {
        size_t start = at;
        while (!AtEnd() && line[at] != ' ' && line[at] != '\t' && line[at] != '"') ++at;
        return line.substr(start, at - start);
    }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Five digits at most keep value below 100000, so it can't overflow before the range check.
// Leading zeros are accepted ("00007" is 7); signs are not. On failure *number is left as it was.
bool ParseNumber(const std::string& word, uint16_t* number) {
    if (word.empty() || word.size() > 5) return false;
    long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > 32767) return false;
    *number = uint16_t(value);
    return true;
}

// Reads the quoted text from the opening quote on; returns "" on success
// or what is wrong.
std::string ParseQuoted(LineReader& in, std::string* bytes) {
    // ParseLine has made sure that the cursor stands on a quote. From here on bytes are appended
    // to *bytes, and success leaves the cursor just behind the closing quote.
    ++in.at;  // the opening quote
    while (!in.AtEnd()) {
        char c = in.line[in.at];
        if (c == '"') {
            ++in.at;
            return "";
        }
        if (c == '\\') {
            char next = in.line.size() > in.at + 1 ? in.line[in.at + 1] : '\0';
            if (next == '\\' || next == '"') {
                *bytes += next;
                in.at += 2;
                continue;
            }
            // Both hex digits must be on the line: \x1B gives 1 * 16 + 11 = 27. The byte goes in
            // without the marker check further down, which makes this the way to write a marker.
            if (next == 'x' && in.line.size() >= in.at + 4) {
                int high = HexDigit(in.line[in.at + 2]), low = HexDigit(in.line[in.at + 3]);
                if (high >= 0 && low >= 0) {
                    int byte = high * 16 + low;
                    // The catalogue ends each text with a zero byte, so a zero inside would cut it
                    // short.
                    if (byte == 0) return "\\x00 would end the text";
                    *bytes += char(byte);
                    in.at += 4;
                    continue;
                }
            }
            return "unknown escape (use \\\\, \\\" or \\xHH)";
        }
        char32_t character = 0;
        int length = DecodeUtf8(in.line.data() + in.at, int(in.line.size() - in.at), &character);
        if (length == 0) return "invalid UTF-8";
        if (character < 0x20 || character == 0x7F) return "control character in the text (write it as \\xHH)";
        int byte = UnicodeToCp437(character);
        char message[96];
        if (byte < 0) {
            std::snprintf(message, sizeof message, "character U+%04X is not in code page 437", unsigned(character));
            return message;
        }
        // Their glyphs stand for the marker bytes, which the screen never shows.
        if (IsMarkerByte(uint8_t(byte))) {
            std::snprintf(message, sizeof message,
                          "character U+%04X would be the marker byte %02X, which is never shown (write \\x%02X)",
                          unsigned(character), unsigned(byte), unsigned(byte));
            return message;
        }
        *bytes += char(byte);
        // Moves on by the length of the UTF-8 sequence, though only one byte was stored.
        in.at += size_t(length);
    }
    return "the text has no closing quote";
}

// Parses one line; returns "" when it holds a text or nothing, else what
// is wrong. has is set when the line holds a text.
std::string ParseLine(const std::string& line, CatalogueText* text, bool* has) {
    *has = false;
    LineReader in{line};
    in.SkipSpaces();
    // A line that is blank or only a comment succeeds with has still false, and the caller skips
    // it.
    if (in.AtEnd() || in.Peek() == '#') return "";
    std::string word = in.Word();
    if (!ParseNumber(word, &text->number)) return "'" + word + "' is not a text number (0 to 32767)";
    in.SkipSpaces();
    std::string kind = in.Word();
    if (kind == "resident")
        text->onDemand = false;
    else if (kind == "demand")
        text->onDemand = true;
    else
        return "expected 'resident' or 'demand' after the number, found '" + kind + "'";
    in.SkipSpaces();
    if (in.Peek() != '"') return "expected the text in double quotes";
    // ParseQuoted only appends, so old bytes have to go first.
    text->bytes.clear();
    std::string problem = ParseQuoted(in, &text->bytes);
    if (!problem.empty()) return problem;
    in.SkipSpaces();
    if (!in.AtEnd() && in.Peek() != '#') return "unexpected characters after the closing quote";
    *has = true;
    return "";
}

}  // namespace

// Goes on after a bad line, so one run reports many mistakes. Good lines are added to texts even
// when others fail; use texts only after a true result.
bool ParseTextSource(const std::string& source, const std::string& name, std::vector<CatalogueText>* texts,
                     std::vector<std::string>* errors) {
    size_t at = 0;
    int failed = 0;
    // Skips a UTF-8 byte order mark, which would otherwise be read as part of the first number.
    if (source.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
    for (int number = 1; at < source.size(); ++number) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        CatalogueText text;
        bool has = false;
        // Covers the whole line, comments included, before ParseLine can quote a piece of it in a
        // message. The position is counted from 1 for the reader.
        size_t invalid = InvalidUtf8At(line);
        std::string problem = invalid == std::string::npos
                                  ? ParseLine(line, &text, &has)
                                  : "invalid UTF-8 at byte " + std::to_string(invalid + 1) + " of the line";
        if (!problem.empty()) {
            // failed counts on past the limit while messages stop being stored: 23 bad lines give
            // 20 messages and a last one saying "and 3 more errors".
            if (++failed <= SourceErrorLimit) errors->push_back(name + ":" + std::to_string(number) + ": " + problem);
            continue;
        }
        if (!has) continue;
        text.line = number;
        texts->push_back(text);
    }
    if (failed > SourceErrorLimit)
        errors->push_back(name + ": and " + std::to_string(failed - SourceErrorLimit) + " more errors");
    return failed == 0;
}

bool ParseTextSource(const std::string& source, const std::string& name, std::vector<CatalogueText>* texts,
                     std::string* error) {
    std::vector<std::string> errors;
    // A false result means at least one bad line, and the first is always stored, so errors[0]
    // exists.
    if (ParseTextSource(source, name, texts, &errors)) return true;
    *error = errors[0];
    return false;
}

// Number and kind are padded to fixed widths so that the texts line up. The head takes 16
// characters, since a 16-bit number has at most five digits.
std::string FormatTextLine(const CatalogueText& text) {
    char head[32];
    std::snprintf(head, sizeof head, "%5u %-8s \"", unsigned(text.number), text.onDemand ? "demand" : "resident");
    std::string line = head;
    // The loop variable is unsigned so that bytes from 0x80 up compare as 128 to 255 and not as
    // negative values.
    for (unsigned char byte : text.bytes) {
        if (byte == '"' || byte == '\\') {
            line += '\\';
            line += char(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            line += char(byte);
        } else if (byte >= 0x80 && byte != 0xFF) {  // FF looks like a space
            char utf8[8];
            char* end = AppendUtf8(utf8, Cp437ToUnicode(byte));
            line.append(utf8, end);
        } else {
            // Control bytes, 7F and FF end up here. ParseQuoted refuses control characters and
            // marker glyphs written directly, so a marker such as 1B has to go out as \x1B to be
            // read back.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            line += escape;
        }
    }
    return line + "\"";
}
