#include "platform/terminal/frame_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>

#include "platform/write_all.h"

FrameOutput::~FrameOutput() {
    if (capturing) End({}, {});
    if (terminal >= 0) ::close(terminal);
    if (memory >= 0) ::close(memory);
}

bool FrameOutput::Start(int fd) {
    if (capturing) End({}, {});
    if (terminal >= 0) ::close(terminal);
    if (memory < 0) memory = memfd_create("hkfedit-frame", MFD_CLOEXEC);
    terminal = memory < 0 || fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 3);
    target = fd;
    return terminal >= 0;
}

void FrameOutput::Begin() {
    frame.clear();
    if (terminal < 0 || capturing) return;
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &held);
    capturing = dup2(memory, target) >= 0;
    if (!capturing) sigprocmask(SIG_SETMASK, &held, nullptr);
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

void FrameOutput::End(const std::string& before, const std::string& after) {
    if (!capturing) return Take();
    Take();
    while (dup2(terminal, target) < 0 && errno == EINTR) {
    }
    capturing = false;
    sigprocmask(SIG_SETMASK, &held, nullptr);
    if (frame.empty()) return;
    frame.insert(0, before);
    frame += after;
    WriteAll(target, frame.data(), frame.size());
    frame.clear();
}
