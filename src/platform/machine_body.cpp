/*
 * Puts the program's calls between the video memory and the driver's device. Polling for keys,
 * idling, reading a byte and resetting the mouse take the device over at first use; Leave gives it
 * back and then prints the text queued meanwhile. Input goes from the driver's TakeInput into the
 * received queue, which the key and mouse calls read. Output is only stored, cursor included,
 * until Idle presents it.
 */
#include "platform/machine_body.h"

#include <cstdlib>

#include "platform/too_small_notice.h"

MachineBody::MachineBody() {
    for (int at = 0; at < VideoMemoryBytes; at += 2) videoBytes[at + 1] = 0x07;
}

void MachineBody::Enter() {
    if (entered) return;
    TakeOver();
    entered = true;
}

void MachineBody::Leave() {
    if (!GiveBack(videoBytes, keepScreen)) return;
    entered = false;
    // The qualified call writes straight out, bypassing the queue; it comes after GiveBack so that
    // the text lands on the restored screen.
    if (!pendingText.empty()) Machine::PrintText(pendingText.c_str());
    pendingText.clear();
    if (!pendingErrors.empty()) Machine::PrintError(pendingErrors.c_str());
    pendingErrors.clear();
}

void MachineBody::Exit(int code) {
    Leave();
    std::exit(code);
}

void MachineBody::PrintText(const char* text) {
    if (!entered) return Machine::PrintText(text);
    pendingText += text;
}

void MachineBody::PrintError(const char* text) {
    if (!entered) return Machine::PrintError(text);
    pendingErrors += text;
}

void MachineBody::SetCursor(int row, int column) {
    askedRow = row;
    askedColumn = column;
}

int MachineBody::KeyWaiting() {
    Enter();
    // Asks the driver only once the queue is empty, and without sleeping.
    if (!received.KeyWaiting()) TakeInput(false);
    return received.KeyWaiting() ? 1 : 0;
}

void MachineBody::Idle() {
    Enter();
    Show();
    if (!received.mouse.NextButtons()) TakeInput(true);
}

uint8_t MachineBody::ConsoleInput() {
    Enter();
    while (!received.KeyWaiting()) Idle();
    return received.NextKey();
}

int MachineBody::MouseReset() {
    Enter();
    received.mouse.Reset();
    return HasMouse() ? 1 : 0;
}

void MachineBody::MouseStatus(int* x, int* y, int* buttons) {
    *x = received.mouse.X();
    *y = received.mouse.Y();
    *buttons = received.mouse.Buttons();
}

void MachineBody::MouseSetPosition(int x, int y) { received.mouse.SetPosition(x, y); }

void MachineBody::Present(const uint8_t* video, int cursorRow, int cursorColumn) {
    int rows = 0, columns = 0;
    if (!DeviceFits(&rows, &columns)) {
        received.Hide(true);
        damage.Invalidate();
        ShowNotice(TooSmallNotice(rows, columns));
        return;
    }
    // The notice has replaced the cells on the device, so the image last written out no longer
    // counts.
    if (received.Hidden()) damage.Invalidate();
    received.Hide(false);
    CellRect rect;
    if (damage.Changed(video, &rect) && WriteCells(video, rect)) damage.Shown(video);
    PlaceCursor(cursorRow, cursorColumn);
}
