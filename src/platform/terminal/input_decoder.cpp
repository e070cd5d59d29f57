#include "platform/terminal/input_decoder.h"

#include <utility>

#include "platform/code_page_437.h"
#include "platform/key_scan_codes.h"

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr size_t LongestSequence = 48;

bool IsFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParameter(uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

// The numbers of a CSI body such as "1;5" (missing ones are 0); at most 8.
struct Parameters {
    int values[8] = {};
    int count = 0;
    char prefix = 0;  // '<', '?', '>' or '=' before the numbers
};

bool ParseParameters(const std::string& body, size_t end, Parameters& p) {
    size_t i = 0;
    if (i < end && (body[i] == '<' || body[i] == '?' || body[i] == '>' || body[i] == '=')) p.prefix = body[i++];
    p.count = 1;
    for (; i < end; ++i) {
        char c = body[i];
        if (c >= '0' && c <= '9') {
            int& v = p.values[p.count - 1];
            if (v < 100000) v = v * 10 + (c - '0');
        } else if (c == ';' || c == ':') {
            if (p.count == 8) return false;
            ++p.count;
        } else {
            return false;  // intermediate bytes: nothing we know
        }
    }
    return true;
}

// The key of "CSI n ~".
NamedKey TildeKey(int number) {
    switch (number) {
    case 1:
    case 7: return NamedKey::Home;
    case 2: return NamedKey::Insert;
    case 3: return NamedKey::Delete;
    case 4:
    case 8: return NamedKey::End;
    case 5: return NamedKey::PageUp;
    case 6: return NamedKey::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return NamedKey(int(NamedKey::F1) + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return NamedKey(int(NamedKey::F6) + number - 17);
    case 23: return NamedKey::F11;
    case 24: return NamedKey::F12;
    default: return NamedKey::None;
    }
}

// The key of a final letter of CSI or SS3.
NamedKey LetterKey(char final) {
    switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return NamedKey::None;
    }
}

// Keypad keys in application mode (SS3 and a letter) and what they type.
int KeypadCharacter(char final) {
    static const char letters[] = "jkmnopqrstuvwxyX";
    static const char typed[] = "*+-./0123456789=";
    for (int i = 0; letters[i]; ++i)
        if (letters[i] == final) return typed[i];
    return final == 'M' ? 13 : -1;
}

}  // namespace

InputDecoder::InputDecoder(DecoderOptions given) : options(std::move(given)) {}

void InputDecoder::Feed(const char* bytes, size_t count, DecodedInput& out) {
    for (size_t i = 0; i < count; ++i) Feed(uint8_t(bytes[i]), out);
}

void InputDecoder::Feed(uint8_t byte, DecodedInput& out) {
    if (discarding) {
        if (IsFinal(byte) || byte < 0x20) discarding = false;
        if (byte >= 0x20) return;
    }
    if (!pending.empty()) return Escape(byte, out);
    if (!text.empty() || byte >= 0x80) return Utf8(byte, out);
    if (byte == Esc) {
        pending.assign(1, char(Esc));
        return;
    }
    Plain(byte, out);
}

void InputDecoder::Plain(uint8_t byte, DecodedInput& out) {
    if (byte == 0x7F) return Emit(options.backspaceIsDelete ? 8 : 127, out);
    if (byte == 0) return Emit(ExtendedKey(3), out);  // Ctrl-@, as the PC gives it
    Emit(byte, out);
}

// A typed character as UTF-8 (or Latin-1).
void InputDecoder::Utf8(uint8_t byte, DecodedInput& out) {
    if (!options.utf8) return Typed(byte, out);
    bool continuation = (byte & 0xC0) == 0x80;
    if (!text.empty() && !continuation) {
        // The sequence is broken: a lead byte alone may still be Alt with a key.
        uint8_t lead = uint8_t(text[0]);
        bool alone = text.size() == 1;
        text.clear();
        if (alone) NotUtf8(lead, out);
        return Feed(byte, out);
    }
    if (text.empty() && (byte < 0xC2 || byte > 0xF4)) return NotUtf8(byte, out);
    text += char(byte);
    size_t need = uint8_t(text[0]) >= 0xF0 ? 4 : uint8_t(text[0]) >= 0xE0 ? 3 : 2;
    if (text.size() < need) return;
    char32_t character = 0;
    int length = DecodeUtf8(text.data(), int(text.size()), &character);
    text.clear();
    if (length != 0) Typed(character, out);
}

// Its code page 437 byte, unless it has none or would become a control byte.
void InputDecoder::Typed(char32_t character, DecodedInput& out) {
    int cp = TypedCp437(character);
    if (cp >= 0x20 && cp != 0x7F) Emit(cp, out);
}

// A byte that UTF-8 cannot hold here: Alt and a key, or dropped.
void InputDecoder::NotUtf8(uint8_t byte, DecodedInput& out) {
    if (!options.metaBytes) return;
    auto key = uint8_t(byte & 0x7F);
    if (key >= 0x20) return AltKey(key, out);
    Emit(27, out);  // Alt with a control key, Esc among them: Esc and the key
    Plain(key, out);
}

void InputDecoder::Escape(uint8_t byte, DecodedInput& out) {
    pending += char(byte);
    size_t n = pending.size();
    if (n == 2) {
        if (byte == '[' || byte == 'O') return;
        if (byte == Esc) {  // Esc Esc: the first one stood alone
            pending.resize(1);
            return Emit(27, out);
        }
        return Complete(out);
    }
    if (KnownSequence()) return Complete(out);  // some end in a byte such as '$'
    bool csi = pending[1] == '[';
    if (csi && n == 3 && byte == '[') return;         // Linux console F1..F5: Esc [ [ A
    if (csi && pending.compare(0, 3, "\x1b[M") == 0)  // X10 mouse: Esc [ M and three bytes
        return n == 6 ? Complete(out) : void();
    if (csi && n == 4 && pending[2] == '[') return Complete(out);
    if (IsFinal(byte)) return Complete(out);
    if (IsParameter(byte)) {
        if (n < LongestSequence) return;
        pending.clear();
        discarding = true;
        return;
    }
    // A control byte or text inside a sequence: the sequence is dropped.
    pending.clear();
    Feed(byte, out);
}

// The pending bytes are a whole sequence of the table and begin no longer one.
bool InputDecoder::KnownSequence() const {
    bool whole = false;
    for (const KeySequence& known : options.sequences) {
        if (known.bytes.size() < pending.size() || known.bytes.compare(0, pending.size(), pending) != 0) continue;
        if (known.bytes.size() > pending.size()) return false;
        whole = true;
    }
    return whole;
}

void InputDecoder::Timeout(DecodedInput& out) {
    if (options.metaBytes && text.size() == 1) {
        uint8_t lead = uint8_t(text[0]);
        text.clear();
        return NotUtf8(lead, out);
    }
    if (pending.empty()) return;
    std::string rest = pending.substr(1);
    pending.clear();
    if (rest.compare(0, 2, "[M") == 0 && rest.size() > 2) return;  // a cut-off mouse report
    if (rest.size() == 1) return AltKey(uint8_t(rest[0]), out);    // Alt-[ or Alt-Shift-O
    Emit(27, out);
    for (char c : rest) Feed(uint8_t(c), out);
}

void InputDecoder::Complete(DecodedInput& out) {
    std::string sequence;
    sequence.swap(pending);
    for (const KeySequence& known : options.sequences)
        if (known.bytes == sequence) return Emit(known.key, out);
    if (sequence.size() == 2) return AltKey(uint8_t(sequence[1]), out);
    std::string body = sequence.substr(2);
    if (sequence[1] == '[')
        Csi(body, out);
    else
        Ss3(body, out);
}

// Esc and one byte: Alt with that key.
void InputDecoder::AltKey(uint8_t byte, DecodedInput& out) {
    if (byte >= '0' && byte <= '9') {
        altNumber = altNumber * 10 + (byte - '0');
        if (++altDigits == 3) FlushAltNumber(out);
        return;
    }
    if (int scan = AltLetterScanCode(byte)) return Emit(ExtendedKey(scan), out);
    // Esc typed just before another key.
    Emit(27, out);
    Feed(byte, out);
}

// Esc [ and the rest: a key with modifiers, a mouse report, or nothing we know.
void InputDecoder::Csi(const std::string& body, DecodedInput& out) {
    if (body.size() == 2 && body[0] == '[') {  // Linux console F1..F5
        if (body[1] >= 'A' && body[1] <= 'E')
            Emit(ExtendedKey(ScanCode(NamedKey(int(NamedKey::F1) + body[1] - 'A'), 0)), out);
        return;
    }
    if (body.size() == 4 && body[0] == 'M')  // X10 mouse
        return Mouse(uint8_t(body[1]) - 32, uint8_t(body[2]) - 32, uint8_t(body[3]) - 32, false, out);
    char final = body.back();
    Parameters p;
    if (!ParseParameters(body, body.size() - 1, p)) return;
    if (p.prefix == '<') {
        if ((final == 'M' || final == 'm') && p.count == 3)
            Mouse(p.values[0], p.values[1], p.values[2], final == 'm', out);
        return;
    }
    if (p.prefix) return;
    if (final == 'Z') return Emit(ExtendedKey(15), out);  // Shift-Tab
    int modifiers = p.count >= 2 && p.values[1] > 0 ? p.values[1] - 1 : 0;
    NamedKey key = final == '~' ? TildeKey(p.values[0]) : LetterKey(final);
    if (key != NamedKey::None) Emit(ExtendedKey(ScanCode(key, modifiers)), out);
}

// Esc O and the rest: cursor and function keys, the keypad in application mode.
void InputDecoder::Ss3(const std::string& body, DecodedInput& out) {
    char final = body.back();
    Parameters p;
    if (!ParseParameters(body, body.size() - 1, p)) return;
    int modifiers = p.values[0] > 0 ? p.values[0] - 1 : 0;
    NamedKey key = LetterKey(final);
    if (key != NamedKey::None) return Emit(ExtendedKey(ScanCode(key, modifiers)), out);
    int typed = KeypadCharacter(final);
    if (typed >= 0) Emit(typed, out);
}

// One mouse report: code as in SGR reports (for X10 reports the same bits),
// x and y counted from 1.
void InputDecoder::Mouse(int code, int x, int y, bool release, DecodedInput& out) {
    if (x < 1 || y < 1) return;
    if (!(code & (32 | 64))) {  // a press or a release, not motion or a wheel
        static const int bits[4] = {1, 4, 2, 0};
        int bit = bits[code & 3];
        int before = buttons;
        if ((code & 3) == 3)
            buttons = 0;  // X10: a release of every button
        else if (release)
            buttons &= ~bit;
        else
            buttons |= bit;
        if (buttons != before) FlushAltNumber(out);
    } else if ((code & (64 | 3)) == 3 && buttons != 0) {
        // Motion with no button down: a release the terminal kept (for
        // a menu of its own) is over.
        buttons = 0;
        FlushAltNumber(out);
    }
    out.mouse.push_back({x - 1, y - 1, buttons});
}

void InputDecoder::Emit(int key, DecodedInput& out) {
    FlushAltNumber(out);
    if (key >= 256) {
        if (key == 256) return;  // a key without a DOS form
        out.keys += '\0';
        out.keys += char(key - 256);
    } else {
        out.keys += char(key);
    }
}

// Alt with digits delivers its number once three digits are in or before
// any other input. A value of 0 is dropped: as a byte it would read as the
// start of an extended key.
void InputDecoder::FlushAltNumber(DecodedInput& out) {
    if (altDigits == 0) return;
    int value = altNumber % 256;
    altNumber = altDigits = 0;
    if (value != 0) out.keys += char(value);
}
