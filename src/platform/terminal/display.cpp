/*
 * Builds each screen update as bytes in frame and sends it with one call to WriteAll. Show goes
 * through Draw, DrawRow and DrawRun, which compare the new image with shown and choose the shorter
 * way to draw, erase or move. The members pen, atRow, atColumn, atKnown and cursorVisible follow
 * what the terminal will have once the frame has arrived, so code that adds bytes must keep them
 * in step. Start comes before any drawing. ImageAsText shares none of this state and writes the
 * whole image into a string.
 */
#include "platform/terminal/display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/write_all.h"

namespace {

constexpr char SynchronizedStart[] = "\x1b[?2026h";
constexpr char SynchronizedEnd[] = "\x1b[?2026l";

}  // namespace

void TerminalDisplay::Start(ColourDepth colourDepth, int outputFd) {
    depth = colourDepth;
    output = outputFd;
    strings.Load(Rows, Columns);
    // Needs the strings loaded just above for its reset, and the blink mode set before Start.
    changes.Load(depth, blinkMode, strings.PlainReset());
    repeats = output >= 0 && !strings.RepeatTail(2).empty();
    eraseInBackground = strings.BackColourErase();
    // Start sets these choices afresh, so Synchronize, UseStandIns, StopRepeats and
    // AvoidBackColourErase take effect only when called after it.
    synchronized = false;
    UseStandIns(false);
    Invalidate();
}

void TerminalDisplay::UseStandIns(bool on) {
    for (int byte = 0; byte < 256; ++byte) {
        char32_t glyph = on ? NarrowGlyph(uint8_t(byte)) : Cp437ToUnicode(uint8_t(byte));
        glyphs[byte] = EncodedGlyph(wchar_t(glyph));
        // Each cell must send something, or the cursor would fall behind the column counted in
        // atColumn.
        if (glyphs[byte].empty()) glyphs[byte] = "?";
    }
}

void TerminalDisplay::Invalidate() {
    valid = false;
    noticeShown = false;
    pen = AttributeChanges::Unknown;
    atKnown = false;
    cursorVisible = -1;
}

bool TerminalDisplay::Fits() const { return LINES >= Rows && COLS >= Columns; }

// An unknown cursor state (-1) also gets the show sequence; only a cursor known to be visible goes
// without.
std::string TerminalDisplay::Leaving() const {
    return strings.Reset() + (cursorVisible == 1 ? "" : strings.ShowCursor());
}

const std::string& TerminalDisplay::GlyphOf(uint8_t character, uint8_t attribute) const {
    if (changes.Invisible(attribute) || (blinkOff && (attribute & 0x80))) return blank;
    return glyphs[character];
}

// In monochrome an erasable blank has the terminal's own background, so erasing works without bce.
bool TerminalDisplay::CanErase(uint8_t attribute) const {
    return changes.ErasesAsBlank(attribute) && (depth == ColourDepth::None || eraseInBackground);
}

void TerminalDisplay::Show(const uint8_t* video, int cursorRow, int cursorColumn) {
    frame.Clear();
    if (Fits())
        Draw(video, cursorRow, cursorColumn, false);
    else
        ShowNotice();
    Send();
}

// Draws shown again with the blinking cells in their other phase. It does not ask Fits, so call it
// only while Blinking() is true; ShowNotice clears that.
void TerminalDisplay::Blink() {
    blinkOff = !blinkOff;
    frame.Clear();
    Draw(shown, lastCursorRow, lastCursorColumn, true);
    Send();
}

void TerminalDisplay::Send() {
    // Checked before the marks are added, so an unchanged screen sends nothing at all.
    if (frame.Empty()) return;
    if (synchronized) {
        frame.Prepend(SynchronizedStart);
        frame.Add(SynchronizedEnd, sizeof SynchronizedEnd - 1);
    }
    WriteAll(output, frame.Data(), frame.Size());
}

void TerminalDisplay::Draw(const uint8_t* video, int cursorRow, int cursorColumn, bool blinkPhase) {
    bool all = !valid;
    noticeShown = false;
    if (all) {
        // The terminal may have been someone else's: a full reset, then clear.
        frame.Add(strings.Reset());
        frame.Add(strings.Clear());
        pen = AttributeChanges::Plain;
        atRow = atColumn = 0;
        // Clearing also puts the cursor at the top left; without a clear sequence its place stays
        // unknown and the first cell gets a full move.
        atKnown = !strings.Clear().empty();
    }
    for (int row = 0; row < Rows; ++row) {
        int start = row * Columns * 2;
        // In a blink phase video is shown itself and every row would compare equal, so no row is
        // skipped then.
        if (!all && !blinkPhase && std::memcmp(video + start, shown + start, Columns * 2) == 0) continue;
        DrawRow(video, row, all, blinkPhase);
    }
    // Copied only after all rows are drawn, since DrawRow compares against the old image. Blink
    // passes shown itself, which memcpy must not copy onto itself.
    if (video != shown) std::memcpy(shown, video, sizeof shown);
    valid = true;
    blinking = false;
    if (blinkMode == BlinkMode::Emulate)
        for (int at = 1; at < Columns * Rows * 2 && !blinking; at += 2) blinking = shown[at] & 0x80;
    // Once no cell blinks the phase goes back to on, so that the next blinking cell starts out
    // visible.
    if (!blinking) blinkOff = false;
    PlaceCursor(video, cursorRow, cursorColumn);
}

void TerminalDisplay::DrawRow(const uint8_t* video, int row, bool all, bool blinkPhase) {
    const uint8_t* line = video + row * Columns * 2;
    // Character and attribute together make one 16-bit cell, so a single comparison covers both.
    uint16_t now[Columns], was[Columns];
    std::memcpy(now, line, sizeof now);
    std::memcpy(was, shown + row * Columns * 2, sizeof was);
    auto needed = [&](int column) {
        return all || now[column] != was[column] || (blinkPhase && (line[2 * column + 1] & 0x80));
    };
    bool changesOnly = !all && !blinkPhase;
    for (int column = 0; column < Columns;) {
        if (changesOnly) {
            // The cells that stay, four at a time.
            while (column + 4 <= Columns && std::memcmp(now + column, was + column, 8) == 0) column += 4;
            while (column < Columns && now[column] == was[column]) ++column;
            if (column == Columns) break;
        } else if (!needed(column)) {
            ++column;
            continue;
        }
        // The cells that show the same from here on; those that need no
        // drawing at the end of them are left alone.
        int same = column + 1;
        while (same < Columns && now[same] == now[column]) ++same;
        // If columns 10 to 79 are the same blank but only 10 to 19 changed, end is 20 and same is
        // 80; DrawRun draws up to end but may erase the whole rest of the line.
        int end = same;
        while (end > column + 1 && !needed(end - 1)) --end;
        column = DrawRun(line, row, column, end, same);
    }
}

int TerminalDisplay::DrawRun(const uint8_t* line, int row, int column, int end, int sameUntil) {
    uint8_t character = line[2 * column], attribute = line[2 * column + 1];
    // The move comes before the attribute change because MoveTo may redraw cells with the old pen;
    // the change comes before any erase, which fills with the current background.
    if (!atKnown || atRow != row || atColumn != column) MoveTo(row, column, line);
    if (pen != attribute) changes.Append(frame, pen, attribute);
    pen = attribute;
    const std::string& glyph = GlyphOf(character, attribute);
    int count = end - column;
    if (count == 1) {
        PutGlyph(row, column, glyph);
        return end;
    }
    // Tests the glyph rather than the character, so hidden cells and those in an emulated off
    // phase can be erased too.
    bool erasable = glyph == " " && CanErase(attribute);
    // Blanks to the end of the terminal's line: erased there.
    const std::string& eraseLine = strings.EraseLine();
    // On a wider terminal this would also colour the columns to the right of the image. Erasing
    // does not move the cursor, so atColumn stays.
    if (erasable && sameUntil == Columns && COLS == Columns && !eraseLine.empty() &&
        eraseLine.size() < size_t(Columns - column)) {
        frame.Add(eraseLine);
        return Columns;
    }
    if (erasable && count > 5) {
        // Erased, the cursor then moved past the blanks by the next move.
        const std::string& erase = strings.EraseCharacters(count);
        // The 4 allows for the move that follows: a five-byte erase pays for 12 blanks (9 bytes
        // against 12), while a four-byte one for 8 blanks does not.
        if (!erase.empty() && erase.size() + 4 < size_t(count)) {
            frame.Add(erase);
            return end;
        }
    }
    // No repeat may reach the terminal's last column, where terminals differ
    // on wrapping.
    int margin = COLS > Columns ? Columns : Columns - 1;
    // With 80 terminal columns, a run from 60 to 80 repeats 19 cells, the glyph once and 18 more
    // by the tail; the loop below writes the last one.
    int repeated = (end < margin ? end : margin) - column;
    if (repeats && repeated >= 2) {
        const std::string& tail = strings.RepeatTail(repeated - 1);
        if (!tail.empty() && glyph.size() + tail.size() < size_t(repeated) * glyph.size()) {
            frame.Add(glyph);
            frame.Add(tail);
            atColumn = column + repeated;
            column += repeated;
        }
    }
    for (; column < end; ++column) PutGlyph(row, column, glyph);
    return end;
}

void TerminalDisplay::PutGlyph(int row, int column, const std::string& glyph) {
    if (column < Columns - 1) {  // away from the margin: nothing to watch
        frame.Add(glyph);
        atColumn = column + 1;
        return;
    }
    // Only a terminal of exactly the image's size has its own last cell here; on a larger one this
    // cell is an ordinary place.
    bool lastCell = row == Rows - 1 && column == Columns - 1 && LINES == Rows && COLS == Columns;
    if (lastCell && strings.ScrollsAtLastCell()) {
        // Writing it would scroll the terminal: with the wrap off, or not at all.
        if (strings.WrapOff().empty()) return;
        frame.Add(strings.WrapOff());
        frame.Add(glyph);
        frame.Add(strings.WrapOn());
    } else {
        frame.Add(glyph);
    }
    atColumn = column + 1;
    // At the terminal's margin the cursor waits to wrap: its place is unknown.
    if (atColumn >= COLS) atKnown = false;
}

void TerminalDisplay::MoveTo(int row, int column, const uint8_t* line) {
    if (atKnown && atRow == row && atColumn == column) return;
    // The absolute move is the one to beat; the others are tried only on the same row and taken
    // only when shorter.
    const std::string* best = &strings.CursorTo(row, column);
    if (atKnown && atRow == row) {
        if (column > atColumn) {
            // The cells between, drawn again as they are, where the pen suits them.
            size_t length = 0;
            bool same = true;
            for (int at = atColumn; at < column && same && length < best->size(); ++at) {
                // Unknown and Plain equal no attribute byte, so with such a pen no cell is sent
                // again. Two one-byte cells in the right pen cost 2 bytes, less than a typical
                // cursor sequence.
                same = line[2 * at + 1] == pen;
                length += GlyphOf(line[2 * at], line[2 * at + 1]).size();
            }
            if (same && length < best->size()) {
                for (int at = atColumn; at < column; ++at) frame.Add(GlyphOf(line[2 * at], line[2 * at + 1]));
                atColumn = column;
                return;
            }
            const std::string& forward = strings.Forward(column - atColumn);
            if (!forward.empty() && forward.size() < best->size()) best = &forward;
        }
        const std::string& toColumn = strings.ToColumn(column);
        if (!toColumn.empty() && toColumn.size() < best->size()) best = &toColumn;
    }
    frame.Add(*best);
    atRow = row;
    atColumn = column;
    atKnown = true;
}

void TerminalDisplay::PlaceCursor(const uint8_t* video, int cursorRow, int cursorColumn) {
    lastCursorRow = cursorRow;
    lastCursorColumn = cursorColumn;
    int visible = cursorRow >= 0 && cursorRow < Rows && cursorColumn >= 0 && cursorColumn < Columns;
    if (!visible) {
        // Hidden before the cells are drawn, so that it never runs over them.
        if (cursorVisible != 0) frame.Prepend(strings.HideCursor());
        cursorVisible = 0;
        return;
    }
    MoveTo(cursorRow, cursorColumn, video + cursorRow * Columns * 2);
    // Shown only after the move, so the cursor does not appear at its old place first.
    if (cursorVisible != 1) frame.Add(strings.ShowCursor());
    cursorVisible = 1;
}

void TerminalDisplay::ShowNotice() {
    // The notice is sent again only when the size it names has changed.
    if (noticeShown && noticeRows == LINES && noticeColumns == COLS) return;
    char notice[96];
    std::snprintf(notice, sizeof notice, "The terminal is %d x %d; make it at least %d x %d.", COLS, LINES, Columns,
                  Rows);
    // In the terminal's own colours, which are readable whatever they are.
    frame.Add(strings.Reset());
    pen = AttributeChanges::Plain;
    frame.Add(strings.Clear().empty() ? strings.CursorTo(0, 0) : strings.Clear());
    // Cut to the terminal's width so that it does not wrap; a width of zero or less sends no text.
    frame.Add(notice, std::min(std::strlen(notice), size_t(COLS > 0 ? COLS : 0)));
    if (cursorVisible != 0) frame.Add(strings.HideCursor());
    cursorVisible = 0;
    atKnown = false;
    // Makes the next Draw clear the notice and send the full image once the terminal is large
    // enough.
    valid = false;
    blinking = false;
    noticeShown = true;
    noticeRows = LINES;
    noticeColumns = COLS;
}

namespace {

void AppendCapability(std::string& out, const char* name) {
    if (const char* value = TerminfoString(name)) out += value;
}

void AppendColour(std::string& out, const char* name, int colour) {
    if (const char* format = TerminfoString(name)) out += tiparm(format, colour);
}

}  // namespace

// Asks terminfo by name, so the terminal description must still be loaded.
std::string ImageAsText(const uint8_t* video, ColourDepth depth) {
    std::string out;
    for (int row = 0; row < TerminalDisplay::Rows; ++row) {
        // Matches no attribute, so each row's first cell sends its look again after the reset that
        // ended the row before.
        int previous = -1;
        for (int column = 0; column < TerminalDisplay::Columns; ++column) {
            const uint8_t* cell = video + 2 * (row * TerminalDisplay::Columns + column);
            if (cell[1] != previous) {
                previous = cell[1];
                CellStyle style = StyleOfAttribute(cell[1], depth);
                // The capabilities below only switch things on, so the previous cell's look has to
                // go first.
                AppendCapability(out, "sgr0");
                if (style.bold) AppendCapability(out, "bold");
                if (style.blink) AppendCapability(out, "blink");
                if (style.reverse) AppendCapability(out, "rev");
                if (style.underline) AppendCapability(out, "smul");
                if (depth != ColourDepth::None) {
                    AppendColour(out, "setaf", style.foreground);
                    AppendColour(out, "setab", style.background);
                }
            }
            char utf8[4];
            bool hidden = StyleOfAttribute(cell[1], depth).invisible;
            out.append(utf8, AppendUtf8(utf8, hidden ? U' ' : Cp437ToUnicode(cell[0])));
        }
        // Resets before the line break, so that the last cell's background does not run on into
        // the next line.
        AppendCapability(out, "sgr0");
        out += "\r\n";
    }
    return out;
}
