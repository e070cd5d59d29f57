// The bytes of one frame. Appending is the display's innermost step (a
// glyph, an attribute change, a cursor move for every few cells), so it is
// a copy into room kept from frame to frame, without a string's upkeep.
#pragma once

#include <cstring>
#include <string>
#include <vector>

class FrameBuffer {
public:
    void Clear() { length = 0; }
    bool Empty() const { return length == 0; }
    size_t Size() const { return length; }
    const char* Data() const { return bytes.data(); }

    void Add(const char* data, size_t size) {
        if (length + size > bytes.size()) bytes.resize(2 * (length + size) + 4096);
        char* to = bytes.data() + length;
        length += size;
        // A glyph is one to three bytes: copied here, not by a call.
        switch (size) {
        case 3: to[2] = data[2]; [[fallthrough]];
        case 2: to[1] = data[1]; [[fallthrough]];
        case 1: to[0] = data[0]; [[fallthrough]];
        case 0: return;
        default: std::memcpy(to, data, size);
        }
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    // Puts text before everything added so far.
    void Prepend(const std::string& text) {
        Add(text);
        std::memmove(bytes.data() + text.size(), bytes.data(), length - text.size());
        std::memcpy(bytes.data(), text.data(), text.size());
    }

private:
    std::vector<char> bytes;
    size_t length = 0;
};
