#include "platform/utf8_text.h"

#include <cstdio>

#include "platform/code_page_437.h"

namespace {

// The length of the character at text[at], or 0 when no whole UTF-8
// character starts there.
int CharacterAt(const std::string& text, size_t at, char32_t* character) {
    return DecodeUtf8(text.data() + at, int(text.size() - at), character);
}

}  // namespace

size_t InvalidUtf8At(const std::string& text) {
    char32_t character;
    for (size_t at = 0; at < text.size();) {
        int length = CharacterAt(text, at, &character);
        if (length == 0) return at;
        at += size_t(length);
    }
    return std::string::npos;
}

std::string EscapedText(const std::string& text) {
    std::string out;
    char32_t character = 0;
    for (size_t at = 0; at < text.size();) {
        int length = CharacterAt(text, at, &character);
        bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
        if (length > 0 && !control) {
            out.append(text, at, size_t(length));
            at += size_t(length);
            continue;
        }
        // A control character's bytes, or the one byte that starts no character.
        for (int i = 0; i < (length > 0 ? length : 1); ++i) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(uint8_t(text[at++])));
            out += escape;
        }
    }
    return out;
}
