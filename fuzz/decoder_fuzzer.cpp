// The input decoder on arbitrary bytes. The first byte chooses the options
// (bit 0 Backspace is DEL, bit 1 UTF-8, bit 2 a table of sequences, bit 3
// byte FE stands for the end of the Esc delay, bit 4 Alt as the eighth bit).
#include <cstdint>
#include <cstdlib>

#include "platform/terminal/input_decoder.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Every extended key is a 0 and its scan code.
void CheckKeys(const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == '\0') Check(++i < keys.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    DecoderOptions options;
    options.backspaceIsDelete = data[0] & 1;
    options.utf8 = data[0] & 2;
    if (data[0] & 4)
        options.sequences = {{"\x1b[24$", ExtendedKey(93)},
                             {"\x1b\t", ExtendedKey(15)},
                             {"\x1bOA", ExtendedKey(72)},
                             {"\x1b[[A", ExtendedKey(59)}};
    bool timeouts = data[0] & 8;
    options.metaBytes = data[0] & 16;
    InputDecoder decoder(options);
    DecodedInput out;
    for (size_t i = 1; i < size; ++i) {
        if (timeouts && data[i] == 0xFE) {
            decoder.Timeout(out);
            Check(!decoder.Waiting());
        } else {
            decoder.Feed(data[i], out);
        }
        CheckKeys(out.keys);
        for (const MouseReport& report : out.mouse)
            Check(report.column >= 0 && report.row >= 0 && report.buttons >= 0 && report.buttons <= 7);
        if (out.keys.size() > 4096) out = DecodedInput();
    }
    decoder.Timeout(out);
    CheckKeys(out.keys);
    return 0;
}
