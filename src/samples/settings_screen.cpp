// Two three-digit numbers and two switches of the settings table. The short
// form shows the second switch alone.
#include "samples/settings_screen.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/text_lookup.h"
#include "catalogue/text_numbers.h"
#include "input/event_reader.h"
#include "input/field_editor.h"
#include "samples/sample_framework.h"
#include "scheme/colour_scheme.h"
#include "screen/frames.h"
#include "screen/writers.h"

namespace {

constexpr int LabelColumn = 24;
constexpr int LabelCells = SettingsLabelRoom;  // up to the frame in column 49
constexpr int NumberColumn = 25;
constexpr int SwitchColumn = 26;
constexpr int BarColumn = 29;
// Columns 29 to 48, up to the frame in column 49.
constexpr int BarWidth = 20;
constexpr int FirstRow = 7;
constexpr int SecondNumberRow = 8;
// The gap between the numbers and the switches; the bar steps over it.
constexpr int EmptyRow = 9;
constexpr int FirstSwitchRow = 10;
constexpr int SecondSwitchRow = 11;
constexpr int FieldOptions = 0x8080;  // AccentColour, no edge options

constexpr TextNumber SwitchOnText = 203;
constexpr TextNumber SwitchOffText = 204;
constexpr TextNumber SwitchLetters = 205;
constexpr TextNumber BottomLineText = 9;

// A view of one switch in the scheme, so writing through value changes the scheme at once. Any
// value other than 0 counts as on, but switching on stores exactly the number in on.
struct Switch {
    uint16_t* value;
    uint16_t on;  // what the switch holds when on
};

Switch FirstSwitch() { return {&Scheme.SettingsTable.firstSwitch, 2}; }
Switch SecondSwitch() { return {&Scheme.SettingsTable.secondSwitch, 1}; }

// Every row but the first gives the second number, so it may be called only for the two number
// rows.
uint16_t* NumberOfRow(int row) {
    return row == FirstRow ? &Scheme.SettingsTable.firstNumber : &Scheme.SettingsTable.secondNumber;
}

void ShowNumber(int row) {
    char text[8];
    // Pads to three digits, so 7 shows as 007. The largest 16-bit value has five digits and still
    // fits the buffer.
    std::snprintf(text, sizeof text, "%03d", int(*NumberOfRow(row)));
    WriteText(NumberColumn, row, text);
}

void ShowSwitch(const Switch& s, int row) {
    // Two cells fewer than a label, because the switch text starts two columns further right and
    // must end at the same frame.
    WriteFitted(SwitchColumn, row, GetText(*s.value ? SwitchOnText : SwitchOffText), LabelCells - 2);
}

void Toggle(const Switch& s, int row) {
    *s.value = *s.value ? 0 : s.on;
    ShowSwitch(s, row);
}

int UpperCase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// A typed character sets the switch: off when it is the first letter of the
// off text, on otherwise. A character of the switch letters is shown in
// capitals; for any other the switch's text shows the state it now has.
void TypeOnSwitch(const Switch& s, int row, KeyCode key) {
    // The cast keeps a letter above 127 from turning negative, so it can equal a key code. The
    // typed key is raised to a capital and this letter is not, so the off text has to begin with a
    // capital.
    int off = uint8_t(GetText(SwitchOffText)[0]);
    *s.value = UpperCase(key) == off ? 0 : s.on;
    if (CharInText(key, GetText(SwitchLetters))) {
        GotoCell(SwitchColumn, row);
        PutChar(uint8_t(UpperCase(key)));
    } else {
        ShowSwitch(s, row);
    }
}

bool EndsField(KeyCode key) { return key == KeyEnter || key == KeyDown || key == KeyUp || key == KeyEsc; }

// A digit typed on a number row opens the field editor with that digit as
// its first key; the key that ends the field then acts on the screen.
void EditNumber(int row, KeyCode digit) {
    char field[8];
    std::snprintf(field, sizeof field, "%03d", int(*NumberOfRow(row)));
    // Cuts the text to the field's three cells: a stored 1234 would be edited as 123.
    field[3] = 0;
    PendingKey = digit;
    KeyCode end;
    // A key that ends the editor but is not one of the four opens it again on the same text, so
    // digits typed so far are kept.
    do end = EditFieldAt(NumberColumn, row, field, 3, FieldOptions);
    while (!EndsField(end));
    // Esc drops the typed number and is not passed on. Enter, Up and Down store it and are queued
    // for the key loop, where Up and Down also move the bar.
    if (end != KeyEsc) {
        *NumberOfRow(row) = uint16_t(std::atoi(field));
        PendingKey = end;
    }
    // Shows the stored number again in three digits; after Esc this brings back the earlier value.
    ShowNumber(row);
}

bool Character(KeyCode key) { return key >= 33 && key <= 254; }

void DrawFullForm() {
    OpenWindow(23, 6, 6, 26, SingleFrame);
    WriteFitted(LabelColumn, FirstRow, GetText(200), LabelCells);
    WriteFitted(LabelColumn, SecondNumberRow, GetText(201), LabelCells);
    WriteFitted(LabelColumn, FirstSwitchRow, GetText(202), LabelCells);
    WriteFitted(LabelColumn, SecondSwitchRow, GetText(206), LabelCells);
    ShowNumber(FirstRow);
    ShowNumber(SecondNumberRow);
    ShowSwitch(FirstSwitch(), FirstSwitchRow);
    ShowSwitch(SecondSwitch(), SecondSwitchRow);
}

void DrawShortForm() {
    OpenWindow(23, 6, 2, 26, SingleFrame);
    WriteFitted(LabelColumn, FirstRow, GetText(206), LabelCells);
    // The second switch stands on row 7 here, not on row 11 as in the full form, so RunShortForm
    // passes FirstRow for it.
    ShowSwitch(SecondSwitch(), FirstRow);
    // Painted once, since there is no second row for the bar to move to.
    PaintBox(BarColumn, FirstRow, 1, BarWidth, BarColour);
}

KeyCode ReadSettingsEvent() { return ReadEvent(20, 1, KeyEnter, KeyEsc, KeySpace); }

int RunShortForm(ScreenSaveSlot* slot) {
    for (;;) {
        KeyCode key = ReadSettingsEvent();
        if (key == KeyLeft || key == KeyRight) {
            CloseSampleScreen(slot);
            return key;
        }
        if (key == KeyEnter)
            Toggle(SecondSwitch(), FirstRow);
        else if (Character(key))
            TypeOnSwitch(SecondSwitch(), FirstRow, key);
        GotoCell(SwitchColumn, FirstRow);
    }
}

void ActOnRow(int row, KeyCode key) {
    bool onSwitch = row == FirstSwitchRow || row == SecondSwitchRow;
    // On a number row this picks the second switch, but s is used only where onSwitch holds.
    Switch s = row == FirstSwitchRow ? FirstSwitch() : SecondSwitch();
    if (key == KeyEnter) {
        if (onSwitch) Toggle(s, row);
    } else if (Character(key)) {
        if (onSwitch)
            TypeOnSwitch(s, row, key);
        else if (key >= '0' && key <= '9')
            EditNumber(row, key);
    }
}

int RunFullForm(ScreenSaveSlot* slot) {
    // Starting with different rows makes the first pass paint the bar and show the bottom line.
    int cursor = FirstRow, previous = SecondNumberRow;
    for (;;) {
        KeyCode key = ReadSettingsEvent();
        if (key == KeyLeft || key == KeyRight) {
            CloseSampleScreen(slot);
            return key;
        }
        if (key == KeyDown) {
            // The limit is tested before the step, and the step is repeated on the empty row: Down
            // on row 8 reaches 9 and goes on to 10. Up does the same in reverse, from 10 to 8.
            if (cursor < SecondSwitchRow && ++cursor == EmptyRow) ++cursor;
        } else if (key == KeyUp) {
            if (cursor > FirstRow && --cursor == EmptyRow) --cursor;
        } else {
            ActOnRow(cursor, key);
        }
        // Must stand before previous is updated, as it asks which row the bar is leaving. Leaving
        // row 11 does not write the bottom line again.
        if (previous != SecondSwitchRow && previous != cursor) ShowBottomLine(GetText(BottomLineText));
        if (cursor != previous) {
            MoveBar(BarColumn, BarWidth, previous, cursor);
            previous = cursor;
        }
        GotoCell(cursor <= SecondNumberRow ? NumberColumn : SwitchColumn, cursor);
    }
}

}  // namespace

int RunSettingsScreen(bool shortForm) {
    ScreenSaveSlot slot;
    // The slot lives in this function, and the form that is run closes it on its only way out.
    if (!OpenSampleScreen(SettingsSlot, &slot)) return ScreenNotSaved;
    SetAttribute(MenuColour);
    if (shortForm) {
        DrawShortForm();
        return RunShortForm(&slot);
    }
    DrawFullForm();
    return RunFullForm(&slot);
}
