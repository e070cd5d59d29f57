// The main menu bar: four items that open as soon as the bar reaches them.
#include "frame/main_menu.h"

#include <string>

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "elements/element_list.h"
#include "frame/exit_dialog.h"
#include "frame/program_entry.h"
#include "input/event_reader.h"
#include "platform/code_page_437.h"
#include "platform/dos.h"
#include "samples/key_line_screen.h"
#include "samples/settings_screen.h"
#include "scheme/colour_scheme.h"
#include "screen/frames.h"
#include "screen/writers.h"

namespace {

// The columns at which the bars of the four items start, 20 apart.
constexpr int ElementsColumn = 2;
constexpr int SettingsColumn = 22;
constexpr int KeyLineColumn = 42;
constexpr int ExitColumn = 62;
constexpr int ColumnStep = 20;
constexpr int BarRow = 3;

constexpr TextNumber TitleText = 1;
constexpr TextNumber FirstItemText = 2;
constexpr TextNumber BottomLineText = 9;
constexpr TextNumber SaveFailedText = 207;
constexpr TextNumber RecoveryCopyText = 208;
constexpr TextNumber ChangedOnDiskText = 209;
constexpr TextNumber UnreadSchemeText = 210;
constexpr TextNumber NeverReadText = 211;
constexpr TextNumber FileGoneText = 212;

// A detail shortened to fewer cells than this is left out.
constexpr size_t LeastDetail = 12;
const std::string Elision = "...";

// text on the bottom line with detail after a space: a file name or the
// system's words, in UTF-8, each character as its code page 437 byte (a
// control character or one the code page lacks as "?"). A detail too long
// for the line keeps its start and its end around "...".
std::string WithDetail(const char* text, const std::string& detail) {
    std::string glyphs;
    for (size_t at = 0; at < detail.size();) {
        char32_t character = '?';
        int used = DecodeUtf8(detail.data() + at, int(detail.size() - at), &character);
        int byte = UnicodeToCp437(character);
        glyphs += used > 0 && byte >= ' ' && byte != 0x7F ? char(byte) : '?';
        at += size_t(used > 0 ? used : 1);
    }
    std::string line = text;
    const int cells = TextCells(text);
    if (glyphs.empty() || cells + 1 + int(LeastDetail) > BottomLineRoom) return line;
    const size_t room = size_t(BottomLineRoom - cells - 1);
    if (glyphs.size() > room) {
        const size_t tail = (room - Elision.size() + 1) / 2;
        glyphs = glyphs.substr(0, room - Elision.size() - tail) + Elision + glyphs.substr(glyphs.size() - tail);
    }
    return line + " " + glyphs;
}

// Why a save did not succeed, on the bottom line.
void ShowNotSaved(int result) {
    const std::string cause = DosFileErrorText();  // before anything else may fail
    if (result == SchemeNotSaved) {
        ShowBottomLine(WithDetail(GetText(SaveFailedText), cause).c_str());
        return;
    }
    if (result == SchemeFileGone) {
        ShowBottomLine(GetText(FileGoneText));
        return;
    }
    ShowBottomLine(GetText(result == SchemeChangedOnDisk ? ChangedOnDiskText : NeverReadText));
}

// A bar is one cell wider than its label's room.
int BarWidth(int column) { return 1 + (column == ExitColumn ? LastMenuBarRoom : MenuBarRoom); }

void PaintBar(int column, uint8_t attribute) { PaintBox(column, BarRow, 1, BarWidth(column), attribute); }

// What the bar does with the result of the screen of the item at column: true when the
// program is to end.
bool Open(int column) {
    PaintBar(column, HighlightColour);
    switch (column) {
    case ElementsColumn: {
        int r = RunElementList();
        if (r <= 0) return true;
        if (r == KeyRight) PendingKey = KeyRight;
        break;
    }
    case SettingsColumn: PendingKey = KeyCode(RunSettingsScreen(KeepScreen)); break;
    case KeyLineColumn: PendingKey = KeyCode(RunKeyLineScreen()); break;
    default: {
        int r = RunExitDialog();
        if (r == ExitWithoutSaving) {
            ResetMouse();
            return true;
        }
        if (r == ExitSave) {
            int saved = SaveScheme();
            if (saved == SchemeSaved) {
                ResetMouse();
                return true;
            }
            // The file on disk is as it was: say why and let the user try
            // again (which overwrites a file changed meanwhile, or one never
            // read) or leave without saving.
            ShowNotSaved(saved);
            break;
        }
        PendingKey = KeyCode(r);
        break;
    }
    }
    SetMenuColours();
    return false;
}

// What the user hears of before anything is saved over the scheme file: a
// file that exists but could not be read, with the cause; or one cut short
// with the whole copy of an unfinished save beside it, with the copy's name.
void ShowStartNotice() {
    if (!LoadedSchemeFile.unreadCause.empty()) {
        ShowBottomLine(WithDetail(GetText(UnreadSchemeText), LoadedSchemeFile.unreadCause).c_str());
        return;
    }
    std::string copy;
    if (FindSchemeRecoveryCopy(&copy)) ShowBottomLine(WithDetail(GetText(RecoveryCopyText), copy).c_str());
}

// Row 3 in NormalColour and the four labels, each on its bar.
void DrawMenuItems() {
    PaintBox(2, BarRow, 1, 78, NormalColour);
    for (int i = 0; i < 4; ++i) {
        int column = ElementsColumn + i * ColumnStep;
        WriteFitted(column + 1, BarRow, GetText(TextNumber(FirstItemText + i)), BarWidth(column) - 1);
    }
}

}  // namespace

void DrawMainScreen() {
    uint8_t frameColour = ElementColour(0, 0);
    SetUiColours(frameColour, 0x1F, 0x71);
    ClearRows(1, 24);
    UseNormalColour();
    DrawFrame(1, 2, 2, 79, DoubleFrame);
    FillBackdrop();
    DrawHorizontalLine(24, 2, 79, DoubleLine);
    SetMenuColours();
    WriteFitted(22, 1, GetText(TitleText), TitleRoom);
    PaintBox(1, 1, 1, ScreenColumns, TitleLineColour);
    DrawMenuItems();
    ShowBottomLine(GetText(BottomLineText));
}

int RunMainMenu() {
    int current = ElementsColumn, previous = SettingsColumn;
    ResetMouse();
    DrawMainScreen();
    ShowStartNotice();
    PendingKey = KeyEnter;
    for (;;) {
        KeyCode key = ReadEvent(1, 1, KeyEnter, KeyEsc, KeySpace);
        if (key == KeyEnter && Open(current)) return 0;
        if (key == KeyRight && current < ExitColumn) {
            current += ColumnStep;
            PendingKey = KeyEnter;
        }
        if (key == KeyLeft && current > ElementsColumn) {
            current -= ColumnStep;
            PendingKey = KeyEnter;
        }
        if (previous != current) {
            PaintBar(previous, NormalColour);
            PaintBar(current, HighlightColour);
            ShowBottomLine(GetText(BottomLineText));
            previous = current;
        }
        GotoCell(1, ScreenRows);
    }
}
