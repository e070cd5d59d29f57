// Turns the bytes a terminal sends into what DOS console input delivers:
// character bytes, 0 plus a scan code for extended keys, and mouse reports.
// A pure state machine: bytes in, results out, no I/O and no clock. The
// caller calls Timeout once an Esc has waited EscapeDelayMs with nothing
// after it, which tells a lone Esc from the start of a sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine_input.h"
#include "platform/mouse_report.h"

// A key sequence the terminal's description names, and what it delivers:
// a byte 0..255, or ExtendedKey(scan code).
struct KeySequence {
    std::string bytes;
    int key;
};
constexpr int ExtendedKey(int scanCode) { return 256 + scanCode; }

struct DecoderOptions {
    std::vector<KeySequence> sequences;  // checked before the built-in forms
    bool backspaceIsDelete = true;       // the Backspace key sends 7F (else 08)
    bool utf8 = true;                    // typed text is UTF-8 (else Latin-1)
    // The terminal may send Alt as the eighth bit: with UTF-8, a byte that
    // cannot be UTF-8 (a lead byte alone, or one that leads nothing) is Alt
    // with the byte's low seven bits.
    bool metaBytes = false;
};

class InputDecoder {
public:
    static constexpr int EscapeDelayMs = 25;

    explicit InputDecoder(DecoderOptions options = {});

    void Feed(uint8_t byte, DecodedInput& out);
    void Feed(const char* bytes, size_t count, DecodedInput& out);
    // An Esc is held that may begin a sequence, or a lead byte that may be
    // Alt with a key: call Timeout after the delay.
    bool Waiting() const { return !pending.empty() || (options.metaBytes && text.size() == 1); }
    void Timeout(DecodedInput& out);

private:
    void Plain(uint8_t byte, DecodedInput& out);
    void Utf8(uint8_t byte, DecodedInput& out);
    void Typed(char32_t character, DecodedInput& out);
    void NotUtf8(uint8_t byte, DecodedInput& out);
    void Escape(uint8_t byte, DecodedInput& out);
    bool KnownSequence() const;
    void Complete(DecodedInput& out);
    void AltKey(uint8_t byte, DecodedInput& out);
    void Csi(const std::string& body, DecodedInput& out);
    void Ss3(const std::string& body, DecodedInput& out);
    void Mouse(int code, int x, int y, bool release, DecodedInput& out);
    void Emit(int key, DecodedInput& out);
    void FlushAltNumber(DecodedInput& out);

    DecoderOptions options;
    std::string pending;      // an escape sequence in progress, from its Esc
    bool discarding = false;  // an overlong sequence is skipped to its end
    std::string text;         // a UTF-8 character in progress
    int altNumber = 0;        // Alt with digits typed so far
    int altDigits = 0;
    int buttons = 0;
};
