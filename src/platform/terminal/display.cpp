/*
 * Builds each update as one frame of bytes, sends it, and records the image as shown once the
 * write succeeds. Draw finds the changed rows, DrawRow cuts them into runs of equal cells, and
 * DrawRun picks the shortest way to put a run out, with MoveTo bringing the cursor there. The
 * members pen, atRow, atColumn, atKnown and cursorVisible describe the terminal as it will be
 * after the frame so far, so code that adds bytes to the frame must keep them in step. A failed
 * write makes them worthless, and Invalidate then forces a full redraw.
 */
#include "platform/terminal/display.h"

#include <cstring>

#include "platform/code_page_437.h"
#include "platform/terminal/curses_include.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/too_small_notice.h"

// The blink mode must be set by now, since changes.Load reads it, and the strings must be loaded
// before the members that are derived from them. Start also resets the glyphs, repeats, erasing
// and synchronized updates, so UseStandIns, StopRepeats, AvoidBackColourErase and Synchronize take
// effect only when called after it.
void TerminalDisplay::Start(const TerminalDescription& terminal, ColourDepth colourDepth, int outputFd) {
    depth = colourDepth;
    output = outputFd;
    rows = terminal.rows;
    columns = terminal.columns;
    strings.Load(terminal, Rows, Columns);
    changes.Load(depth, blinkMode, strings);
    repeats = output >= 0 && !strings.RepeatTail(2).empty();
    eraseInBackground = strings.BackColourErase();
    synchronized = false;
    UseStandIns(false);
    Invalidate();
}

void TerminalDisplay::Start(ColourDepth colourDepth, int outputFd) {
    Start(TerminalDescription::Current(LINES, COLS), colourDepth, outputFd);
}

// A glyph that cannot be encoded becomes a question mark, so that a cell still advances the
// cursor. Cells already on the terminal keep their old glyph until they are drawn again.
void TerminalDisplay::UseStandIns(bool on) {
    for (int byte = 0; byte < 256; ++byte) {
        char32_t glyph = on ? NarrowGlyph(uint8_t(byte)) : Cp437ToUnicode(uint8_t(byte));
        std::string encoded = EncodedGlyph(wchar_t(glyph));
        glyphs[byte].swap(encoded);
        if (glyphs[byte].empty()) glyphs[byte].push_back('?');
    }
}

// Unknown pen, place and cursor state make the next frame send its own attributes, move and cursor
// setting rather than rely on old ones.
void TerminalDisplay::Invalidate() {
    shown.Invalidate();
    noticeShown = false;
    pen = AttributeChanges::Unknown;
    atKnown = false;
    cursorVisible = -1;
}

void TerminalDisplay::Resize(int newRows, int newColumns) {
    rows = newRows;
    columns = newColumns;
    Invalidate();
}

std::string TerminalDisplay::Leaving() const {
    return strings.Reset() + (cursorVisible == 1 ? "" : strings.ShowCursor());
}

const std::string& TerminalDisplay::GlyphOf(uint8_t character, uint8_t attribute) const {
    if (changes.Invisible(attribute) || (blinkOff && (attribute & 0x80))) return blank;
    return glyphs[character];
}

// Without colours there is no background that an erase could lose.
bool TerminalDisplay::CanErase(uint8_t attribute) const {
    return changes.ErasesAsBlank(attribute) && (depth == ColourDepth::None || eraseInBackground);
}

// An empty frame counts as sent. The notice is not committed, because the tracker must not take
// the image for shown while the notice stands in its place.
void TerminalDisplay::Show(const uint8_t* video, int cursorRow, int cursorColumn) {
    frame.Clear();
    bool fits = Fits();
    if (fits)
        Draw(video, cursorRow, cursorColumn, false);
    else
        ShowNotice();
    if (!Send())
        Invalidate();
    else if (fits)
        Commit(video);
}

// Draws from the tracker's image, not from newer video, so only the phase changes and there is
// nothing to commit.
void TerminalDisplay::Blink() {
    blinkOff = !blinkOff;
    frame.Clear();
    Draw(shown.Image(), lastCursorRow, lastCursorColumn, true);
    if (!Send()) Invalidate();
}

bool TerminalDisplay::Send() {
    if (frame.Empty()) return true;
    // The start mark is prepended last, which puts it ahead of a cursor-hiding sequence that
    // PlaceCursor may have prepended.
    if (synchronized) {
        frame.Prepend(SynchronizedUpdateStart);
        frame.Add(SynchronizedUpdateEnd, sizeof SynchronizedUpdateEnd - 1);
    }
    return WriteWhole(output, frame.Data(), frame.Size(), writeCall);
}

// Attributes are the odd bytes, hence the start at 1 and the step of 2. With no blinking cells
// left, the phase returns to on, so that blinking text drawn later starts out visible.
void TerminalDisplay::Commit(const uint8_t* video) {
    shown.Shown(video);
    blinking = false;
    if (blinkMode == BlinkMode::Emulate)
        for (int at = 1; at < Columns * Rows * 2 && !blinking; at += 2) blinking = video[at] & 0x80;
    if (!blinking) blinkOff = false;
}

void TerminalDisplay::Draw(const uint8_t* video, int cursorRow, int cursorColumn, bool blinkPhase) {
    bool all = !shown.Valid();
    noticeShown = false;
    if (all) {
        // The terminal may have been someone else's: a full reset, then clear.
        frame.Add(strings.Reset());
        frame.Add(strings.Clear());
        pen = strings.ResetsAll() ? AttributeChanges::Plain : AttributeChanges::Unknown;
        // Clearing also homes the cursor. Without a clear string the place stays unknown, and the
        // first move is an absolute one.
        atRow = atColumn = 0;
        atKnown = !strings.Clear().empty();
    }
    for (int row = 0; row < Rows; ++row) {
        // A phase change leaves the video the same, so the tracker would report nothing; the whole
        // row is searched for blinking cells instead.
        ColumnRange changed = blinkPhase ? ColumnRange{0, Columns - 1} : shown.Row(video, row);
        if (!changed.Empty()) DrawRow(video, row, changed, all, blinkPhase);
    }
    PlaceCursor(video, cursorRow, cursorColumn);
}

void TerminalDisplay::DrawRow(const uint8_t* video, int row, ColumnRange changed, bool all, bool blinkPhase) {
    const uint8_t* line = video + row * Columns * 2;
    uint16_t now[Columns], was[Columns];
    std::memcpy(now, line, sizeof now);
    std::memcpy(was, shown.Image() + row * Columns * 2, sizeof was);
    auto needed = [&](int column) {
        return all || now[column] != was[column] || (blinkPhase && (line[2 * column + 1] & 0x80));
    };
    bool changesOnly = !all && !blinkPhase;
    for (int column = changed.first; column < Columns;) {
        if (changesOnly) {
            // The cells that stay, four at a time.
            while (column + 4 <= Columns && std::memcmp(now + column, was + column, 8) == 0) column += 4;
            while (column <= changed.last && now[column] == was[column]) ++column;
            if (column > changed.last) break;
        } else if (!needed(column)) {
            ++column;
            continue;
        }
        // The cells that show the same from here on; those that need no
        // drawing at the end of them are left alone.
        int same = column + 1;
        while (same < Columns && now[same] == now[column]) ++same;
        // If cells 10 to 19 are alike and only 10 to 12 changed, same is 20 and end is 13. DrawRun
        // gets both: it has to draw up to end, but may erase the whole line's rest when same
        // reaches Columns. Unchanged cells between changed ones stay in the run.
        int end = same;
        while (end > column + 1 && !needed(end - 1)) --end;
        column = DrawRun(line, row, column, end, same);
    }
}

int TerminalDisplay::DrawRun(const uint8_t* line, int row, int column, int end, int sameUntil) {
    uint8_t character = line[2 * column], attribute = line[2 * column + 1];
    // The move comes before the attribute change, because MoveTo may redraw passed cells in the
    // attribute that is still set.
    if (!atKnown || atRow != row || atColumn != column) MoveTo(row, column, line);
    if (pen != attribute) changes.Append(frame, pen, attribute);
    pen = attribute;
    const std::string& glyph = GlyphOf(character, attribute);
    int count = end - column;
    if (count == 1) {
        PutGlyph(line, row, column, glyph);
        return end;
    }
    bool erasable = glyph == " " && CanErase(attribute);
    // Blanks to the end of the terminal's line: erased there.
    const std::string& eraseLine = strings.EraseLine();
    // On a wider terminal the erase would colour cells beyond the image, so the widths must match.
    // A three-byte sequence is used from four blanks on. The cursor does not move, so atColumn
    // stays as it is.
    if (erasable && sameUntil == Columns && columns == Columns && !eraseLine.empty() &&
        eraseLine.size() < size_t(Columns - column)) {
        frame.Add(eraseLine);
        return Columns;
    }
    if (erasable && count > 5) {
        // Erased, the cursor then moved past the blanks by the next move.
        const std::string& erase = strings.EraseCharacters(count);
        // The 4 allows for the cursor move that follows: a five-byte erase is used for ten blanks
        // but not for nine.
        if (!erase.empty() && erase.size() + 4 < size_t(count)) {
            frame.Add(erase);
            return end;
        }
    }
    // No repeat may reach the terminal's last column, where terminals differ
    // on wrapping.
    int margin = columns > Columns ? Columns : Columns - 1;
    int repeated = (end < margin ? end : margin) - column;
    if (repeats && repeated >= 2) {
        // The glyph itself is sent once, so the tail asks for one fewer. Ten three-byte glyphs
        // with a four-byte tail take 7 bytes instead of 30. Cells from the margin on are left to
        // the loop below.
        const std::string& tail = strings.RepeatTail(repeated - 1);
        if (!tail.empty() && glyph.size() + tail.size() < size_t(repeated) * glyph.size()) {
            frame.Add(glyph);
            frame.Add(tail);
            atColumn = column + repeated;
            column += repeated;
        }
    }
    for (; column < end; ++column) PutGlyph(line, row, column, glyph);
    return end;
}

void TerminalDisplay::PutGlyph(const uint8_t* line, int row, int column, const std::string& glyph) {
    if (column < Columns - 1) {  // away from the margin: nothing to watch
        frame.Add(glyph);
        atColumn = column + 1;
        return;
    }
    bool lastCell = row == Rows - 1 && column == Columns - 1 && rows == Rows && columns == Columns;
    if (lastCell && strings.ScrollsAtLastCell()) return PutLastCell(line, glyph);
    frame.Add(glyph);
    atColumn = column + 1;
    // At the terminal's margin the cursor waits to wrap (or has wrapped):
    // its place is unknown.
    if (atColumn >= columns) atKnown = false;
}

// Writing the cell would scroll the terminal: with the wrap off; else
// written one column to the left and pushed into place by inserting the
// cell before it; else left out (the terminal cannot show it).
void TerminalDisplay::PutLastCell(const uint8_t* line, const std::string& glyph) {
    constexpr int Before = Columns - 2;
    atColumn = Columns - 1;
    if (!strings.WrapOff().empty()) {
        frame.Add(strings.WrapOff());
        frame.Add(glyph);
        frame.Add(strings.WrapOn());
        atKnown = false;
        return;
    }
    bool inserts = !strings.InsertOn().empty() || !strings.InsertBlank().empty();
    if (!inserts) return;
    const std::string& before = GlyphOf(line[2 * Before], line[2 * Before + 1]);
    // The glyph is first drawn in column 78, in the attribute DrawRun has set for the last cell.
    // The cursor then goes back, and inserting the cell that belongs in column 78 pushes the glyph
    // into column 79.
    MoveTo(Rows - 1, Before, line);
    frame.Add(glyph);
    // Without this, MoveTo would take the cursor to be in column 78 still and send nothing.
    atColumn = Columns - 1;
    MoveTo(Rows - 1, Before, line);
    if (pen != line[2 * Before + 1]) changes.Append(frame, pen, line[2 * Before + 1]);
    pen = line[2 * Before + 1];
    if (!strings.InsertOn().empty()) {
        frame.Add(strings.InsertOn());
        frame.Add(before);
        frame.Add(strings.InsertOff());
    } else {
        frame.Add(strings.InsertBlank());
        frame.Add(before);
    }
    atColumn = Columns - 1;
}

// Compares the byte lengths of the possible moves; on a tie the absolute one stays. To go two
// columns right over ASCII cells in the current attribute, sending them again costs 2 bytes,
// against 7 for ESC [ 5 ; 13 H. Relative moves need a known place in the same row.
void TerminalDisplay::MoveTo(int row, int column, const uint8_t* line) {
    if (atKnown && atRow == row && atColumn == column) return;
    const std::string* best = &strings.CursorTo(row, column);
    if (atKnown && atRow == row) {
        if (column > atColumn) {
            // The cells between, drawn again as they are, where the pen suits them.
            size_t length = 0;
            bool same = true;
            for (int at = atColumn; at < column && same && length < best->size(); ++at) {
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
        // Unlike the moves above, this one also serves to go left.
        const std::string& toColumn = strings.ToColumn(column);
        if (!toColumn.empty() && toColumn.size() < best->size()) best = &toColumn;
    }
    frame.Add(*best);
    atRow = row;
    atColumn = column;
    atKnown = true;
}

// The position is kept even when it is off the image, so that Blink can ask for the same cursor
// again.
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
    // Moved first and shown afterwards, so that a hidden cursor does not appear at its old place.
    MoveTo(cursorRow, cursorColumn, video + cursorRow * Columns * 2);
    if (cursorVisible != 1) frame.Add(strings.ShowCursor());
    cursorVisible = 1;
}

// A notice that already stands at this size adds nothing, which leaves the frame empty. A failed
// write clears noticeShown through Invalidate, so the notice is sent again.
void TerminalDisplay::ShowNotice() {
    if (noticeShown && noticeRows == rows && noticeColumns == columns) return;
    std::string notice = TooSmallNotice(rows, columns);
    // In the terminal's own colours, which are readable whatever they are.
    frame.Add(strings.Reset());
    pen = strings.ResetsAll() ? AttributeChanges::Plain : AttributeChanges::Unknown;
    frame.Add(strings.Clear().empty() ? strings.CursorTo(0, 0) : strings.Clear());
    frame.Add(notice);
    if (cursorVisible != 0) frame.Add(strings.HideCursor());
    cursorVisible = 0;
    atKnown = false;
    shown.Invalidate();
    blinking = false;
    noticeShown = true;
    noticeRows = rows;
    noticeColumns = columns;
}

// The reset comes first because a clear may fill the screen with the current background.
std::string TerminalDisplay::Cleared() const { return strings.Reset() + strings.Clear(); }

std::string TerminalDisplay::KeptImage(const uint8_t* video) {
    if (!Fits()) return {};
    // The shell's next line goes below the image, or over its last row
    // where the terminal has no more.
    int kept = rows > Rows ? Rows : Rows - 1;
    // A full row moves the cursor to the next at once where the margin
    // wraps early.
    bool wraps = strings.ScrollsAtLastCell() && columns == Columns;
    // Blinking cells are kept in their visible phase, whatever phase the screen was in.
    bool phase = blinkOff;
    blinkOff = false;
    frame.Clear();
    // A local look takes the place of pen, because the image is drawn later, in a terminal state
    // this object does not follow.
    int look = AttributeChanges::Unknown;
    for (int row = 0; row < kept; ++row) {
        const uint8_t* line = video + row * Columns * 2;
        for (int column = 0; column < Columns; ++column) {
            uint8_t attribute = line[2 * column + 1];
            if (look != attribute) changes.Append(frame, look, attribute);
            look = attribute;
            frame.Add(GlyphOf(line[2 * column], attribute));
        }
        // Plain before the line ends, so that a scroll brings in a plain row.
        frame.Add(strings.PlainReset());
        look = strings.ResetsAll() ? AttributeChanges::Plain : AttributeChanges::Unknown;
        if (!wraps) frame.Add("\r\n", 2);
    }
    // The row where the cursor ends may hold older text, which the shell's next line would
    // otherwise mix with.
    frame.Add(strings.EraseLine());
    blinkOff = phase;
    std::string image(frame.Data(), frame.Size());
    frame.Clear();
    // The image replaces what the terminal showed, so a later Show must start afresh.
    Invalidate();
    return image;
}
