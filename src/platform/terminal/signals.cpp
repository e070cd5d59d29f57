#include "platform/terminal/signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int FatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT};

int ResizeWriteEnd = -1;
int ResizeReadEnd = -1;

volatile sig_atomic_t RestoreArmed = 0;
int RestoreFd = -1;
char RestoreSequence[512];
size_t RestoreLength = 0;
termios RestoreModes;

void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= size_t(n);
    }
}

void OnResize(int) {
    int saved = errno;
    if (ResizeWriteEnd >= 0) {
        char byte = 1;
        (void)!::write(ResizeWriteEnd, &byte, 1);
    }
    errno = saved;
}

void OnFatal(int signal) {
    RestoreTerminalNow();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);  // delivered with its default action when this returns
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
    action.sa_handler = OnFatal;
    for (int signal : FatalSignals) sigaction(signal, &action, nullptr);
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
    tcsetattr(RestoreFd, TCSADRAIN, &RestoreModes);
}

bool TakeResize(int pipeFd) {
    char buffer[64];
    bool any = false;
    while (::read(pipeFd, buffer, sizeof buffer) > 0) any = true;
    return any;
}
