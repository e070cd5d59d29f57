#include "platform/terminal/signals_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/ending_signals.h"
#include "platform/scratch_files.h"

namespace {

int ResizeWriteEnd = -1;
constexpr uint16_t UnknownSize = 0xFFFF;
int ResizeReadEnd = -1;

// A terminal that has stopped reading gets this long to take what is
// written to give it back or to take it over again.
constexpr int TerminalWaitMs = 250;

// What a handler sends and sets, prepared beforehand in static storage.
struct TerminalTakeover {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    char sequence[512];
    size_t length = 0;
    termios modes;
};

TerminalTakeover Restore;  // giving the terminal back
TerminalTakeover Resume;   // taking it over again after a stop

long MillisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

// Writes what the terminal takes within TerminalWaitMs and gives up on the
// rest, so that a frozen terminal cannot hold the program. The descriptor
// is non-blocking only meanwhile: the flag belongs to the open file, which
// the shell shares. Async-signal-safe.
void WriteWithinBound(int fd, const char* data, size_t length) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return;
    if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::write(fd, data + done, length - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        long left = TerminalWaitMs - MillisecondsSince(start);
        if (n == 0 || errno != EAGAIN || left <= 0) break;
        pollfd room = {fd, POLLOUT, 0};
        ::poll(&room, 1, int(left));
    }
    if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags);
}

// One record per signal: the terminal's size at that moment, so that a
// size the terminal had only between two reads of the pipe is still seen.
void OnResize(int) {
    int saved = errno;
    if (ResizeWriteEnd >= 0) {
        winsize size{};
        uint16_t record[2] = {UnknownSize, UnknownSize};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
            record[0] = size.ws_row;
            record[1] = size.ws_col;
        }
        (void)!::write(ResizeWriteEnd, record, sizeof record);
    }
    errno = saved;
}

// The other fatal signals are blocked while this runs, so none of them can
// end the program half way through giving the terminal back.
void OnFatal(int signal) {
    RemoveScratchFilesNow();
    RestoreTerminalNow();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);  // ends the program by its default action
    _exit(128 + signal);
}

int SuspendFd = -1;
char SuspendOff[256], SuspendOn[256];
size_t SuspendOffLength = 0, SuspendOnLength = 0;
struct sigaction CursesSuspend;
bool SuspendWrapped = false;
volatile sig_atomic_t Suspending = 0;  // inside curses's handler, which takes the terminal over itself

void OnSuspend(int signal, siginfo_t* info, void* context) {
    int saved = errno;
    WriteWithinBound(SuspendFd, SuspendOff, SuspendOffLength);
    Suspending = 1;
    if (CursesSuspend.sa_flags & SA_SIGINFO)
        CursesSuspend.sa_sigaction(signal, info, context);
    else
        CursesSuspend.sa_handler(signal);  // returns once the program continues
    Suspending = 0;
    WriteWithinBound(SuspendFd, SuspendOn, SuspendOnLength);
    // Curses drew its own idea of the screen: the whole image is drawn again.
    OnResize(SIGTSTP);
    errno = saved;
}

// After a stop that curses did not see (SIGSTOP) the shell may have had the
// terminal: the tty modes are the program's again, the terminal's modes
// are set again, and the resize pipe asks for the whole image. Inside
// curses's handler, curses first notes the modes the shell left as its
// own, then takes the terminal over.
void OnContinue(int) {
    int saved = errno;
    if (Resume.armed && !Suspending) {
        tcsetattr(Resume.fd, TCSANOW, &Resume.modes);
        WriteWithinBound(Resume.fd, Resume.sequence, Resume.length);
        OnResize(SIGCONT);
    }
    errno = saved;
}

size_t CopyBounded(char* to, size_t room, const std::string& from) {
    size_t length = from.size() < room ? from.size() : room;
    std::memcpy(to, from.data(), length);  // NOLINT(bugprone-not-null-terminated-result): a counted copy
    return length;
}

void Prepare(TerminalTakeover& takeover, int fd, const std::string& sequence, const termios& modes) {
    takeover.armed = 0;
    takeover.fd = fd;
    takeover.length = CopyBounded(takeover.sequence, sizeof takeover.sequence, sequence);
    takeover.modes = modes;
    takeover.armed = 1;
}

bool MakePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    ResizeReadEnd = ends[0];
    ResizeWriteEnd = ends[1];
    return true;
}

}  // namespace

int InstallSignalHandlers() {
    if (ResizeReadEnd < 0 && !MakePipe()) return -1;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (int signal : FatalSignals) sigaddset(&action.sa_mask, signal);
    action.sa_handler = OnFatal;
    for (int signal : FatalSignals) {
        struct sigaction inherited {};
        // A signal ignored by whoever started us (nohup, a background job) stays ignored.
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN &&
            !(inherited.sa_flags & SA_SIGINFO))
            continue;
        sigaction(signal, &action, nullptr);
    }
    action.sa_handler = OnContinue;
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnResize;
    sigaction(SIGWINCH, &action, nullptr);
    return ResizeReadEnd;
}

void PrepareTerminalRestore(int fd, const std::string& sequence, const termios& modes) {
    Prepare(Restore, fd, sequence, modes);
}

void PrepareTerminalResume(int fd, const std::string& sequence, const termios& modes) {
    Prepare(Resume, fd, sequence, modes);
}

void ForgetTerminalRestore() {
    Resume.armed = 0;
    Restore.armed = 0;
}

void RestoreTerminalNow() {
    Resume.armed = 0;
    if (!Restore.armed) return;
    Restore.armed = 0;
    WriteWithinBound(Restore.fd, Restore.sequence, Restore.length);
    // TCSAFLUSH would wait for the output to drain; unread mouse reports
    // are still not the shell's.
    tcsetattr(Restore.fd, TCSANOW, &Restore.modes);
    tcflush(Restore.fd, TCIFLUSH);
}

void WrapSuspend(int fd, const std::string& off, const std::string& on) {
    struct sigaction current {};
    if (SuspendWrapped || sigaction(SIGTSTP, nullptr, &current) != 0) return;
    bool handled = (current.sa_flags & SA_SIGINFO) || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
    if (!handled) return;  // without curses's handler the stop gives nothing back anyway
    CursesSuspend = current;
    SuspendFd = fd;
    SuspendOffLength = CopyBounded(SuspendOff, sizeof SuspendOff, off);
    SuspendOnLength = CopyBounded(SuspendOn, sizeof SuspendOn, on);
    struct sigaction action {};
    action.sa_sigaction = OnSuspend;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    action.sa_mask = current.sa_mask;
    if (sigaction(SIGTSTP, &action, nullptr) == 0) SuspendWrapped = true;
}

void UnwrapSuspend() {
    if (!SuspendWrapped) return;
    sigaction(SIGTSTP, &CursesSuspend, nullptr);
    SuspendWrapped = false;
}

ResizeNews TakeResize(int pipeFd) {
    ResizeNews news;
    uint16_t records[64][2];
    for (ssize_t n; (n = ::read(pipeFd, records, sizeof records)) > 0;) {
        news.signalled = true;
        // Writes of one record are atomic: reads return whole ones.
        for (size_t i = 0; i < size_t(n) / sizeof records[0]; ++i) {
            if (records[i][0] != UnknownSize) news.rows = std::min(news.rows, int(records[i][0]));
            if (records[i][1] != UnknownSize) news.columns = std::min(news.columns, int(records[i][1]));
        }
    }
    return news;
}
