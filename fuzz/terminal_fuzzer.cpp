// The terminal machine's input path on a pseudo-terminal: the bytes the
// terminal sends, in reads as the input cuts them, with pauses that let an
// Esc time out, resizes (also below 80 x 25, where the notice is shown),
// and the mouse driver's reset and position. The first byte chooses the
// terminal type (bits 0-1: xterm-256color, xterm, linux, vt100); the rest
// are steps:
//   0x00-0xEF  the next 1-240 bytes arrive in one read
//   0xF0       a pause longer than the Esc delay
//   0xF1       a resize: columns 1-256, rows 1-100 from the next two bytes
//   0xF2       the program sets the mouse position to a cell
//   0xF3       the program resets the mouse
//   0xF4       the program fills its screen from the next byte and waits:
//              the screen is drawn, and the byte after it arrives
//   0xF5-0xFF  nothing
// After each step every key is read: an extended key is a zero and its scan
// code, and the mouse buttons are the three of the driver.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/terminal/terminal_machine.h"

namespace {

constexpr int MostSteps = 64;
constexpr int MostPauses = 2;  // each costs the Esc delay in real time
constexpr int MostWaits = 4;
const char* const TerminalTypes[] = {"xterm-256color", "xterm", "linux", "vt100"};

int Master = -1;

// While the program waits longer than input needs to arrive (a byte that
// only continues a sequence), a key is typed to end the wait.
std::atomic<bool> Waiting{false};
std::atomic<int64_t> WaitingSince{0};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void EndLongWaits() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Waiting && NowMs() - WaitingSince > 50 && ::write(Master, "x", 1) < 0) std::abort();
    }
}

// The fuzzer's own signal handlers (its timeouts come by SIGALRM, the
// sanitizers catch faults), which the machine replaces when it takes the
// terminal over.
struct sigaction FuzzerHandlers[NSIG];

bool KeptByMachine(int signal) {
    return signal == SIGWINCH || signal == SIGTSTP || signal == SIGKILL || signal == SIGSTOP;
}

void SaveFuzzerHandlers() {
    for (int signal = 1; signal < NSIG; ++signal)
        if (!KeptByMachine(signal)) sigaction(signal, nullptr, &FuzzerHandlers[signal]);
}

void RestoreFuzzerHandlers() {
    for (int signal = 1; signal < NSIG; ++signal)
        if (!KeptByMachine(signal)) sigaction(signal, &FuzzerHandlers[signal], nullptr);
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "terminal fuzzer: %s\n", what);
    std::abort();
}

// Reads what the program draws, for good, and answers each request for
// the cursor position as a terminal that repeats characters does.
void ReadOutput() {
    // Signals are the fuzzing thread's.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    char buffer[8192];
    std::string tail;
    for (;;) {
        ssize_t n = ::read(Master, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            ::usleep(1000);
            continue;
        }
        tail.append(buffer, size_t(n));
        // Every request is answered: the start-up asks up to three times
        // in one write.
        const std::string request = "\x1b[6n";
        size_t after = 0;
        for (size_t at = tail.find(request); at != std::string::npos; at = tail.find(request, after)) {
            const char answer[] = "\x1b[1;3R";
            if (::write(Master, answer, sizeof answer - 1) < 0) std::abort();
            after = at + request.size();
        }
        tail.erase(0, after);
        if (tail.size() > 8) tail.erase(0, tail.size() - 8);
    }
}

// Bytes waiting on the program's side of the terminal.
int Unread() {
    int count = 0;
    return ::ioctl(STDIN_FILENO, FIONREAD, &count) == 0 ? count : 0;
}

// Sends bytes as the terminal does and waits until all of them can be
// read, so that one read takes them together.
void Send(const uint8_t* bytes, size_t count) {
    size_t before = size_t(Unread());
    if (::write(Master, bytes, count) != ssize_t(count)) std::abort();
    for (int tries = 0; tries < 2000 && size_t(Unread()) < before + count; ++tries) ::usleep(10);
}

void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = uint16_t(columns);
    size.ws_row = uint16_t(rows);
    ::ioctl(Master, TIOCSWINSZ, &size);
    // The fuzzer is not the terminal's foreground process: the signal is
    // its own.
    ::raise(SIGWINCH);
}

// A screen in runs of one character and attribute, 1 to 64 cells long,
// and the cursor somewhere on it or off it.
void Paint(TerminalMachine& machine, int pattern) {
    uint8_t* video = machine.VideoMemory();
    int run = (pattern & 0x3F) + 1;
    for (int cell = 0; cell < 2000; ++cell) {
        int which = cell / run;
        video[2 * cell] = uint8_t(pattern + which * 13);
        video[2 * cell + 1] = uint8_t(pattern * 7 + which * 29);
    }
    machine.SetCursor(pattern % 27, pattern % 81);
}

// The program waits: it draws its screen and reads the byte that comes.
void Wait(TerminalMachine& machine, uint8_t byte) {
    WaitingSince = NowMs();
    Waiting = true;
    Send(&byte, 1);
    machine.Idle();
    Waiting = false;
}

// Takes every key that is waiting.
void ReadKeys(TerminalMachine& machine) {
    while (machine.KeyWaiting()) {
        uint8_t byte = machine.ConsoleInput();
        if (byte == 0) Check(machine.KeyWaiting() != 0, "an extended key without its scan code");
        if (byte == 0) machine.ConsoleInput();
    }
    int x, y, buttons;
    machine.MouseStatus(&x, &y, &buttons);
    Check(buttons >= 0 && buttons <= 7, "mouse buttons beyond the three");
}

// One input's steps, as they are read.
struct Steps {
    const uint8_t* data;
    size_t size, at = 0;
    int pauses = 0, waits = 0;
    bool large = true;  // the terminal is at least 80 x 25
    int Next() { return at < size ? data[at++] : 0; }
};

void TakeStep(TerminalMachine& machine, Steps& in) {
    int step = in.Next();
    if (step < 0xF0) {
        size_t count = std::min(size_t(step) + 1, in.size - in.at);
        Send(in.data + in.at, count);
        in.at += count;
    } else if (step == 0xF0) {
        if (in.pauses++ < MostPauses)
            std::this_thread::sleep_for(std::chrono::milliseconds(InputDecoder::EscapeDelayMs + 2));
    } else if (step == 0xF1) {
        int columns = in.Next() + 1, rows = in.Next() % 100 + 1;
        Resize(columns, rows);
        in.large = columns >= 80 && rows >= 25;
    } else if (step == 0xF2) {
        int column = in.Next() % 80;
        machine.MouseSetPosition(column * 8, in.Next() % 25 * 8);
    } else if (step == 0xF3) {
        machine.MouseReset();
    } else if (step == 0xF4) {
        Paint(machine, in.Next());
        auto byte = uint8_t(in.Next());
        // While the terminal is too small the program need not take what
        // comes, and the wait would not end.
        if (in.large && in.waits++ < MostWaits) Wait(machine, byte);
    }
}

void Run(const uint8_t* data, size_t size) {
    TerminalMachine machine;
    // Takes the terminal over. libFuzzer's timer, which any of its threads
    // may take, is ignored meanwhile: the machine leaves an ignored signal
    // alone.
    std::signal(SIGALRM, SIG_IGN);
    machine.KeyWaiting();
    RestoreFuzzerHandlers();
    Steps in{data, size};
    for (int steps = 0; in.at < size && steps < MostSteps; ++steps) {
        TakeStep(machine, in);
        ReadKeys(machine);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || ::grantpt(Master) != 0 || ::unlockpt(Master) != 0) std::abort();
    int terminal = ::open(::ptsname(Master), O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::dup2(terminal, STDIN_FILENO) < 0 || ::dup2(terminal, STDOUT_FILENO) < 0) std::abort();
    ::close(terminal);
    std::thread(ReadOutput).detach();
    std::thread(EndLongWaits).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // libFuzzer sets its handlers after LLVMFuzzerInitialize.
    static bool saved = false;
    if (!saved) SaveFuzzerHandlers();
    saved = true;
    if (size == 0) return 0;
    ::setenv("TERM", TerminalTypes[data[0] & 3], 1);
    winsize size80{};
    size80.ws_col = 80;
    size80.ws_row = 25;
    ::ioctl(Master, TIOCSWINSZ, &size80);
    Run(data + 1, size - 1);
    // What the program left unread does not reach the next input.
    ::tcflush(STDIN_FILENO, TCIFLUSH);
    return 0;
}
