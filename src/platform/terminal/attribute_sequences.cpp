#include "platform/terminal/attribute_sequences.h"

namespace {

// Where the SGR sequence at frame[at] (ESC [ digits and semicolons m) ends,
// or 0 when there is none there.
size_t SgrEnd(const std::string& frame, size_t at) {
    if (frame.compare(at, 2, "\x1b[") != 0) return 0;
    size_t end = at + 2;
    while (end < frame.size() && ((frame[end] >= '0' && frame[end] <= '9') || frame[end] == ';')) ++end;
    return end < frame.size() && frame[end] == 'm' ? end + 1 : 0;
}

}  // namespace

std::string PlainPart(const std::string& sgr0) {
    size_t start = sgr0.starts_with("\x1b(B") ? 3 : 0;
    size_t end = SgrEnd(sgr0, start);
    bool plain = end == start + 3 || (end == start + 4 && sgr0[start + 2] == '0');
    if (!plain) return {};
    std::string rest = sgr0.substr(end);
    return rest.empty() || rest == "\x0f" ? sgr0.substr(start, end - start) : std::string();
}

void ShortenAttributeChanges(std::string& frame) {
    std::string out;
    out.reserve(frame.size());
    for (size_t at = 0; at < frame.size();) {
        size_t end = SgrEnd(frame, at);
        if (end == 0) {
            out += frame[at++];
            continue;
        }
        // A run of SGR sequences with parameters becomes one; an empty one
        // (a reset) stays as it is.
        if (end == at + 3) {
            out.append(frame, at, 3);
            at = end;
            continue;
        }
        out.append(frame, at, end - 1 - at);
        at = end;
        for (size_t next; (next = SgrEnd(frame, at)) > at + 3; at = next) {
            out += ';';
            out.append(frame, at + 2, next - 1 - (at + 2));
        }
        out += 'm';
    }
    frame.swap(out);
}
