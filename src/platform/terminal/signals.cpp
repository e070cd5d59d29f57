#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/ending_signals.h"
#include "platform/write_all.h"

namespace {

int ResizeWriteEnd = -1;
int ResizeReadEnd = -1;

volatile sig_atomic_t RestoreArmed = 0;
int RestoreFd = -1;
char RestoreSequence[512];
size_t RestoreLength = 0;
termios RestoreModes;

void OnResize(int) {
    int saved = errno;
    if (ResizeWriteEnd >= 0) {
        char byte = 1;
        (void)!::write(ResizeWriteEnd, &byte, 1);
    }
    errno = saved;
}

// The other fatal signals are blocked while this runs, so none of them can
// end the program half way through giving the terminal back.
void OnFatal(int signal) {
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
char SuspendOff[64], SuspendOn[64];
size_t SuspendOffLength = 0, SuspendOnLength = 0;
struct sigaction CursesSuspend;
bool SuspendWrapped = false;

void OnSuspend(int signal, siginfo_t* info, void* context) {
    int saved = errno;
    WriteAll(SuspendFd, SuspendOff, SuspendOffLength);
    if (CursesSuspend.sa_flags & SA_SIGINFO)
        CursesSuspend.sa_sigaction(signal, info, context);
    else
        CursesSuspend.sa_handler(signal);  // returns once the program continues
    WriteAll(SuspendFd, SuspendOn, SuspendOnLength);
    errno = saved;
}

size_t CopyBounded(char* to, size_t room, const std::string& from) {
    size_t length = from.size() < room ? from.size() : room;
    std::memcpy(to, from.data(), length);  // NOLINT(bugprone-not-null-terminated-result): a counted copy
    return length;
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
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnResize;
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
    return ResizeReadEnd;
}

void PrepareTerminalRestore(int fd, const std::string& sequence, const termios& modes) {
    RestoreArmed = 0;
    RestoreFd = fd;
    RestoreLength = sequence.size() < sizeof RestoreSequence ? sequence.size() : sizeof RestoreSequence;
    std::memcpy(RestoreSequence, sequence.data(), RestoreLength);
    RestoreModes = modes;
    RestoreArmed = 1;
}

void ForgetTerminalRestore() { RestoreArmed = 0; }

void RestoreTerminalNow() {
    if (!RestoreArmed) return;
    RestoreArmed = 0;
    WriteAll(RestoreFd, RestoreSequence, RestoreLength);
    tcsetattr(RestoreFd, TCSAFLUSH, &RestoreModes);  // unread mouse reports are not the shell's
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

bool TakeResize(int pipeFd) {
    char buffer[64];
    bool any = false;
    while (::read(pipeFd, buffer, sizeof buffer) > 0) any = true;
    return any;
}
