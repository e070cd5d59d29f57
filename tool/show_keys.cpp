#include "show_keys.h"

#include "platform/code_page_437.h"
#include "platform/key_scan_codes.h"
#include "utf8_text.h"

namespace {

struct ExtendedName {
    const char* name;
    NamedKey key;
};

const ExtendedName ExtendedNames[] = {
    {"Up", NamedKey::Up},
    {"Down", NamedKey::Down},
    {"Left", NamedKey::Left},
    {"Right", NamedKey::Right},
    {"Home", NamedKey::Home},
    {"End", NamedKey::End},
    {"PgUp", NamedKey::PageUp},
    {"PageUp", NamedKey::PageUp},
    {"PPage", NamedKey::PageUp},
    {"PgDn", NamedKey::PageDown},
    {"PageDown", NamedKey::PageDown},
    {"NPage", NamedKey::PageDown},
    {"IC", NamedKey::Insert},
    {"Insert", NamedKey::Insert},
    {"DC", NamedKey::Delete},
    {"Delete", NamedKey::Delete},
    {"F1", NamedKey::F1},
    {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},
    {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},
    {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},
    {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},
    {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},
    {"F12", NamedKey::F12},
};

struct ByteName {
    const char* name;
    const char* bytes;
    int length;
};

// Shift-Tab is the extended key with scan code 15.
const ByteName ByteNames[] = {
    {"Enter", "\r", 1},    {"Esc", "\x1B", 1},     {"Escape", "\x1B", 1}, {"Tab", "\t", 1},
    {"BTab", "\0\x0F", 2}, {"S-Tab", "\0\x0F", 2}, {"Space", " ", 1},     {"BSpace", "\b", 1},
};

// An extended key with an optional S-, C- or M- in front; 0 when name is
// none (or the PC has no such key).
int ExtendedScanCode(std::string name) {
    int modifiers = 0;
    if (name.size() > 2 && name[1] == '-') {
        if (name[0] == 'S')
            modifiers = ShiftModifier;
        else if (name[0] == 'C')
            modifiers = ControlModifier;
        else if (name[0] == 'M')
            modifiers = AltModifier;
        else
            return 0;
        name = name.substr(2);
    }
    for (const ExtendedName& extended : ExtendedNames)
        if (name == extended.name) return ScanCode(extended.key, modifiers);
    return 0;
}

// "Alt+200": the byte, or -1.
int AltCode(const std::string& name) {
    if (name.rfind("Alt+", 0) != 0 || name.size() < 5 || name.size() > 7) return -1;
    int value = 0;
    for (size_t i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        value = value * 10 + (name[i] - '0');
    }
    return value <= 255 ? value : -1;
}

// One name into bytes; false when it is none.
bool AppendKey(const std::string& name, std::string* bytes) {
    for (const ByteName& named : ByteNames)
        if (name == named.name) {
            bytes->append(named.bytes, size_t(named.length));
            return true;
        }
    if (int scan = ExtendedScanCode(name)) {
        bytes->push_back('\0');
        bytes->push_back(char(scan));
        return true;
    }
    if (name.size() == 3 && name[0] == 'C' && name[1] == '-' && name[2] >= 'a' && name[2] <= 'z') {
        bytes->push_back(char(name[2] - 'a' + 1));
        return true;
    }
    if (int code = AltCode(name); code >= 0) {
        bytes->push_back(char(code));
        return true;
    }
    char32_t character;
    if (DecodeUtf8(name.data(), int(name.size()), &character) != int(name.size())) return false;
    int byte = UnicodeToCp437(character);
    // Control characters are typed by their names.
    if (byte < 32 || byte == 127) return false;
    bytes->push_back(char(byte));
    return true;
}

// Alt with digits, as a terminal's Alt+digit keys give it: up to three
// digits make one byte (modulo 256; 0 is nothing), given after the third
// or before the next other key.
struct AltNumber {
    int value = 0, digits = 0;

    void Flush(std::string* bytes) {
        if (digits && value % 256) bytes->push_back(char(value % 256));
        value = digits = 0;
    }
    void Add(char digit, std::string* bytes) {
        value = value * 10 + (digit - '0');
        if (++digits == 3) Flush(bytes);
    }
};

// "M-" and a key that is no extended key, as a terminal sends it: Esc
// before the key, a letter as its Alt scan code, a digit into number.
bool AppendAltKey(const std::string& name, AltNumber* number, std::string* bytes) {
    if (name.size() < 3 || name.compare(0, 2, "M-") != 0 || ExtendedScanCode(name)) return false;
    std::string key = name.substr(2);
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        number->Add(key[0], bytes);
        return true;
    }
    number->Flush(bytes);
    if (int scan = key.size() == 1 ? AltLetterScanCode(uint8_t(key[0])) : 0) {
        bytes->push_back('\0');
        bytes->push_back(char(scan));
        return true;
    }
    std::string plain;
    if (!AppendKey(key, &plain)) return false;
    bytes->push_back('\x1B');
    *bytes += plain;
    return true;
}

}  // namespace

bool ParseKeyNames(const std::string& names, std::string* bytes, std::string* error) {
    bytes->clear();
    AltNumber altNumber;
    size_t at = 0;
    while (at < names.size()) {
        if (names[at] == ' ' || names[at] == '\t' || names[at] == '\n' || names[at] == '\r') {
            ++at;
            continue;
        }
        size_t end = names.find_first_of(" \t\n\r", at);
        if (end == std::string::npos) end = names.size();
        std::string name = names.substr(at, end - at);
        if (AppendAltKey(name, &altNumber, bytes)) {
            at = end;
            continue;
        }
        altNumber.Flush(bytes);
        if (!AppendKey(name, bytes)) {
            *error = "unknown key '" + EscapedText(name) +
                     "' (names such as Down, Enter, Escape, NPage, F1, S-F1, S-Tab, C-a, M-x, M-2, Alt+200, or one "
                     "character)";
            return false;
        }
        at = end;
    }
    altNumber.Flush(bytes);
    return true;
}
