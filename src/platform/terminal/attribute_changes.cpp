/*
 * Turns a change of text attribute into terminal sequences. Load comes first: it works out each
 * attribute's look and the sequence that enters it from a reset, and sizes the cache that Append
 * indexes. Append sends the entering sequence when something must be switched off; otherwise it
 * takes the additions from Between, built on first use and kept until the next Load.
 */
#include "platform/terminal/attribute_changes.h"

#include "platform/terminal/attribute_sequences.h"
#include "platform/terminal/terminal_strings.h"

namespace {

// The terminal's colour sequence: setaf/setab, or the older setf/setb,
// which number the colours blue first.
std::string ColourSequence(const TerminalStrings& strings, bool foreground, int colour) {
    std::string ansi = strings.WithParameters(foreground ? "setaf" : "setab", colour);
    if (!ansi.empty() || colour > 7) return ansi;
    // Red is 1 for setaf but 4 for setf. Colours above 7 have no place in this table, so they stay
    // without a sequence.
    constexpr int Swapped[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return strings.WithParameters(foreground ? "setf" : "setb", Swapped[colour]);
}

// Adjacent SGR sequences as one, and a plain reset folded into the next
// (CSI m CSI 1;31 m as CSI 0;1;31 m).
std::string Merged(std::string sequence) {
    ShortenAttributeChanges(sequence);
    for (const char* reset : {"\x1b[m\x1b[", "\x1b[0m\x1b["}) {
        size_t length = std::char_traits<char>::length(reset);
        if (sequence.size() > length && sequence.starts_with(reset) && sequence[length] >= '0' &&
            sequence[length] <= '9')
            return "\x1b[0;" + sequence.substr(length);
    }
    return sequence;
}

}  // namespace

void AttributeChanges::Load(ColourDepth colourDepth, BlinkMode blink, const TerminalStrings& strings) {
    depth = colourDepth;
    // 257 rows because Plain can be a starting point, 256 columns because it is never a target.
    changeAt.assign(257 * 256, 0);
    known.clear();
    const std::string& reset = strings.PlainReset();
    // Without a full reset, only what the reset there is switches off may be
    // switched on: underline where it has its own end.
    const char* names[4] = {"bold", "blink", "rev", "smul"};
    // The order of names must match the flag bits: Bold is 1 << 0, Underline 1 << 3.
    for (int flag = 0; flag < 4; ++flag)
        flagOn[flag] = strings.ResetsAll() || (flag == 3 && !strings.Named("rmul").empty()) ? strings.Named(names[flag])
                                                                                            : std::string();
    bool brightBackgrounds =
        blink == BlinkMode::Bright && (depth == ColourDepth::Sixteen || depth == ColourDepth::Full256);
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellStyle style = StyleOfAttribute(uint8_t(attribute), depth);
        Look& look = looks[attribute];
        bool blinks = style.blink && blink == BlinkMode::Terminal;
        // For a blinking style with attribute 0x9F, bits 4 to 6 hold 1, so the background becomes
        // colour 9.
        if (style.blink && brightBackgrounds)
            style.background = TerminalColour((attribute >> 4 & 7) + 8, depth);
        else if (style.blink && blink == BlinkMode::Bright)
            blinks = true;  // no bright backgrounds at this depth: the terminal's blink
        look.flags = (style.bold ? Bold : 0u) | (blinks ? Blink : 0u) | (style.reverse ? Reverse : 0u) |
                     (style.underline ? Underline : 0u);
        // With no glyph to show, only blink is kept.
        if (style.invisible) look.flags &= Blink;
        // A flag left set without a sequence would later look like something to switch off and
        // cost a needless reset.
        for (int flag = 0; flag < 4; ++flag)
            if (flagOn[flag].empty()) look.flags &= ~(1u << flag);  // the terminal cannot show it
        look.invisible = style.invisible;
        if (depth != ColourDepth::None) {
            look.foreground = style.foreground;
            look.background = style.background;
            foregrounds[attribute] = ColourSequence(strings, true, look.foreground);
            backgrounds[attribute] = ColourSequence(strings, false, look.background);
        }
    }
    looks[Plain] = Look{};
    for (int attribute = 0; attribute < 256; ++attribute)
        enter[attribute] = Merged(reset + Between(Plain, uint8_t(attribute)));
}

bool AttributeChanges::ErasesAsBlank(uint8_t attribute) const {
    return (looks[attribute].flags & (Reverse | Underline | Blink)) == 0;
}

// Gives additions only; flags that from has and to lacks are passed over, so Append rules those
// out first.
std::string AttributeChanges::Between(int from, uint8_t to) const {
    const Look &was = looks[from], &now = looks[to];
    std::string sequence;
    for (int flag = 0; flag < 4; ++flag)
        if ((now.flags & ~was.flags) & (1u << flag)) sequence += flagOn[flag];
    if (now.foreground != was.foreground) sequence += foregrounds[to];
    if (now.background != was.background) sequence += backgrounds[to];
    return sequence;
}

void AttributeChanges::Append(FrameBuffer& out, int from, uint8_t to) {
    if (from == to) return;
    // From bold and underline (9) to bold (1), 9 & ~1 leaves 8, so the look is entered afresh;
    // from 1 to 9 nothing is left and the change can be added.
    if (from == Unknown || (looks[from].flags & ~looks[to].flags)) {
        out.Add(enter[to]);
        return;
    }
    uint32_t& at = changeAt[size_t(from) * 256 + to];
    if (at == 0) {
        std::string change = Merged(Between(from, to));
        // The entering sequence is kept instead only where it is strictly shorter.
        known.push_back(change.size() > enter[to].size() ? enter[to] : change);
        // The size after the push is the place plus one, which leaves 0 to mean not yet worked
        // out.
        at = uint32_t(known.size());
    }
    out.Add(known[at - 1]);
}
