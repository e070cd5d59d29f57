// The console machine under the editor: one arrow key on the element list
// is one WriteConsoleOutputW, of the rows of the bar that moved. The keys
// are records written into the console's input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/program_entry.h"
#include "platform/code_page_437.h"
#include "platform/console/console_machine.h"
#include "platform/windows/windows_include.h"

namespace {

struct Stop {};  // unwinds out of the editor once the counts are taken

void Send(const INPUT_RECORD& record) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &written));
    ASSERT_EQ(written, 1u);
}

void SendKey(WORD virtualKey, WORD scanCode) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent = {TRUE, 1, virtualKey, scanCode, {0}, ENHANCED_KEY};
    Send(record);
    record.Event.KeyEvent.bKeyDown = FALSE;
    Send(record);
}

// A record that wakes the machine and changes nothing on the screen.
void SendResize(SHORT columns = 80, SHORT rows = 25) {
    INPUT_RECORD record{};
    record.EventType = WINDOW_BUFFER_SIZE_EVENT;
    record.Event.WindowBufferSizeEvent.dwSize = COORD{columns, rows};
    Send(record);
}

// Waits are the machine's own; the test types between them.
class CountingMachine : public ConsoleMachine {
public:
    void Idle() override {
        ++idles;
        if (idles == 1) {
            SendKey(VK_DOWN, 0x50);  // read after the first frame
            ConsoleMachine::Idle();
            firstFrames = FramesWritten();
            return;
        }
        SendResize();  // the bar's frame, then back here
        ConsoleMachine::Idle();
        arrowFrames = FramesWritten() - firstFrames;
        throw Stop{};
    }
    int idles = 0;
    long firstFrames = 0, arrowFrames = -1;
};

// Runs the editor on machine in a scratch directory until it throws Stop.
void RunEditor(ConsoleMachine& machine) {
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "hkf-console-writes";
    std::filesystem::create_directories(scratch);
    std::filesystem::copy_file(HKF_WINDOWS_BUILD_DIR "/palox.tex", scratch / "palox.tex",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(HKF_WINDOWS_BUILD_DIR "/demo.hkf", scratch / "demo.hkf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    UseMachine(&machine);
    char program[] = "hkfedit", catalogue[] = "palox", scheme[] = "demo";
    char* argv[] = {program, catalogue, scheme, nullptr};
    EXPECT_THROW(RunProgram(3, argv), Stop);
    machine.Leave();
    UseMachine(nullptr);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(scratch);
}

// Wine gives a console only to a program started in a terminal:
// console_writes_test.sh runs these tests so, in tmux.
bool HaveConsole() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

TEST(ConsoleWrites, OneArrowKeyIsOneWriteOfTheBarsRows) {
    if (!HaveConsole()) GTEST_SKIP() << "needs a console";
    CountingMachine machine;
    RunEditor(machine);
    EXPECT_EQ(machine.firstFrames, 1);  // the whole first screen, once
    EXPECT_EQ(machine.arrowFrames, 1);
    // The bar leaves one line of the list for the next: two rows of its window.
    CellRect bar = machine.LastFrame();
    EXPECT_EQ(bar.Height(), 2);
    EXPECT_LE(bar.Width(), 26);
}

// The write of the arrow key's frame fails: the next frame writes its
// cells, and the console shows every cell of the video memory.
class FailingMachine : public ConsoleMachine {
public:
    void Idle() override {
        ++idles;
        if (idles == 1) SendKey(VK_DOWN, 0x50);
        if (idles == 2) failing = true;
        if (idles >= 2) SendResize();
        ConsoleMachine::Idle();
        if (idles == 3) {
            retried = LastFrame();
            ReadConsole();
            throw Stop{};
        }
        failing = false;
    }
    bool WriteFrame(const CellRect& rect) override {
        if (failing) return false;
        return ConsoleMachine::WriteFrame(rect);
    }
    void ReadConsole() {
        HANDLE shown = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(shown, INVALID_HANDLE_VALUE);
        SMALL_RECT region{0, 0, 79, 24};
        EXPECT_TRUE(ReadConsoleOutputW(shown, cells, COORD{80, 25}, COORD{0, 0}, &region));
        CloseHandle(shown);
    }
    int idles = 0;
    bool failing = false;
    CellRect retried;
    CHAR_INFO cells[2000] = {};
};

TEST(ConsoleWrites, AFailedWriteIsSentAgain) {
    if (!HaveConsole()) GTEST_SKIP() << "needs a console";
    FailingMachine machine;
    RunEditor(machine);
    EXPECT_EQ(machine.retried.Height(), 2) << "the bar's rows, sent again";
    const uint8_t* video = machine.VideoMemory();
    int wrong = 0;
    for (int cell = 0; cell < 2000 && wrong < 5; ++cell) {
        const CHAR_INFO& shown = machine.cells[cell];
        if (shown.Char.UnicodeChar == wchar_t(Cp437ToUnicode(video[2 * cell])) &&
            shown.Attributes == video[2 * cell + 1])
            continue;
        ++wrong;
        ADD_FAILURE() << "row " << cell / 80 << ", column " << cell % 80 << " differs";
    }
}

// A key between a size too small and the next size does nothing, even
// when the window is large enough again by the time the records are read
// (the editor was busy); the key after it counts.
TEST(ConsoleWrites, KeysAtASizeTooSmallAreDropped) {
    if (!HaveConsole()) GTEST_SKIP() << "needs a console";
    ConsoleMachine machine;
    UseMachine(&machine);
    EXPECT_EQ(machine.KeyWaiting(), 0);  // takes the console over
    SendResize(79, 25);
    SendKey(VK_DOWN, 0x50);
    SendResize(80, 25);
    SendKey(VK_UP, 0x48);
    machine.Idle();
    std::string keys;
    while (machine.KeyWaiting()) keys += char(machine.ConsoleInput());
    machine.Leave();
    EXPECT_EQ(keys, std::string("\0H", 2));
}

void SendMouse(SHORT column, SHORT row, DWORD buttons) {
    INPUT_RECORD record{};
    record.EventType = MOUSE_EVENT;
    record.Event.MouseEvent.dwMousePosition = COORD{column, row};
    record.Event.MouseEvent.dwButtonState = buttons;
    Send(record);
}

// A click whose press and release arrive together: the program, polling
// between idles, sees the press and then the release.
TEST(ConsoleWrites, AClickIsAPressThenARelease) {
    if (!HaveConsole()) GTEST_SKIP() << "needs a console";
    ConsoleMachine machine;
    UseMachine(&machine);
    machine.MouseReset();
    SendMouse(10, 5, FROM_LEFT_1ST_BUTTON_PRESSED);
    SendMouse(10, 5, 0);
    std::vector<int> seen;
    for (int idle = 0; idle < 2; ++idle) {
        SendResize();  // wakes a machine that would wait
        machine.Idle();
        int x = 0, y = 0, buttons = 0;
        machine.MouseStatus(&x, &y, &buttons);
        seen.push_back(buttons);
    }
    machine.Leave();
    UseMachine(nullptr);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

}  // namespace
