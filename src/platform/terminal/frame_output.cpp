#include "platform/terminal/frame_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>

#include "platform/write_all.h"

FrameOutput::~FrameOutput() {
    if (capturing) End();
    if (memory >= 0) ::close(memory);
}

bool FrameOutput::Start(int fd) {
    if (capturing) End();
    frame.clear();
    if (memory < 0) memory = memfd_create("hkfedit-frame", MFD_CLOEXEC);
    target = fd;
    return memory >= 0;
}

void FrameOutput::Begin() {
    frame.clear();
    if (memory < 0 || target < 0 || capturing) return;
    // Faults stay deliverable: blocked, they would end the program without
    // its handlers, which give the terminal back through another descriptor.
    sigset_t all;
    sigfillset(&all);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) sigdelset(&all, fault);
    sigprocmask(SIG_BLOCK, &all, &held);
    // The terminal is kept aside for the frame only: a descriptor held
    // longer would keep the terminal open after its owner closed it.
    terminal = fcntl(target, F_DUPFD_CLOEXEC, 3);
    capturing = terminal >= 0 && dup2(memory, target) >= 0;
    if (capturing) return;
    if (terminal >= 0) ::close(terminal);
    terminal = -1;
    sigprocmask(SIG_SETMASK, &held, nullptr);
}

void FrameOutput::Take() {
    if (!capturing) {
        // Curses writes straight to the terminal: ours must go first.
        if (!frame.empty() && target >= 0) WriteAll(target, frame.data(), frame.size());
        frame.clear();
        return;
    }
    off_t length = lseek(memory, 0, SEEK_CUR);
    if (length <= 0) return;
    size_t start = frame.size();
    frame.resize(start + size_t(length));
    size_t done = 0;
    while (done < size_t(length)) {
        ssize_t n = pread(memory, frame.data() + start + done, size_t(length) - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    frame.resize(start + done);
    (void)!ftruncate(memory, 0);
    lseek(memory, 0, SEEK_SET);
}

std::string& FrameOutput::End() {
    Take();
    if (!capturing) return frame;
    while (dup2(terminal, target) < 0 && errno == EINTR) {}
    ::close(terminal);
    terminal = -1;
    capturing = false;
    sigprocmask(SIG_SETMASK, &held, nullptr);
    return frame;
}

void FrameOutput::Send() {
    if (!frame.empty()) WriteAll(target, frame.data(), frame.size());
    frame.clear();
}
