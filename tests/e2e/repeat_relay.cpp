// hkf_repeat_relay: runs a program on a pty of its own and relays between it
// and the terminal the relay runs in, keeping a copy of all the program
// sent in LOG.
//   hkf_repeat_relay LOG PROGRAM [ARGUMENT...]
// tmux repeats (CSI n b) only ASCII characters, and none across another
// control sequence; the relay writes every repeat out as its character n
// times, so that behind it tmux shows what a terminal that repeats shows. The window size is the terminal's at the
// start. Ends with the program's exit status.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void WriteOut(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

// The program's output, byte by byte, with the repeats that the terminal
// would lose written out.
class RepeatFilter {
public:
    std::string Feed(const char* data, size_t size) {
        std::string out;
        for (size_t i = 0; i < size; ++i) Byte(static_cast<unsigned char>(data[i]), &out);
        return out;
    }

private:
    enum class State { Ground, Escape, Intermediate, Csi, String, StringEscape };

    void Byte(unsigned char byte, std::string* out) {
        switch (state) {
        case State::Ground: return Ground(byte, out);
        case State::Escape:
            *out += char(byte);
            if (byte == '[') {
                state = State::Csi;
                sequence = "\x1b[";
                out->pop_back();
                out->pop_back();  // held until the final byte shows what it is
            } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
                state = State::String;
            } else {
                state = byte >= 0x20 && byte <= 0x2F ? State::Intermediate : State::Ground;
            }
            return;
        case State::Intermediate:
            *out += char(byte);
            if (byte >= 0x30) state = State::Ground;
            return;
        case State::Csi:
            sequence += char(byte);
            if (byte >= 0x40 && byte <= 0x7E) {
                state = State::Ground;
                *out += byte == 'b' ? Repeat() : sequence;
            }
            return;
        case State::String:
            *out += char(byte);
            if (byte == 0x07) state = State::Ground;
            if (byte == 0x1B) state = State::StringEscape;
            return;
        case State::StringEscape:
            *out += char(byte);
            state = byte == '\\' ? State::Ground : State::String;
            return;
        }
    }

    void Ground(unsigned char byte, std::string* out) {
        *out += char(byte);
        if (byte == 0x1B) {
            state = State::Escape;
            return;
        }
        if (byte < 0x20 || byte == 0x7F) return;
        // A character: an ASCII byte or a UTF-8 lead byte starts it.
        if (byte < 0x80 || byte >= 0xC0) last.clear();
        last += char(byte);
    }

    // CSI n b, written out.
    std::string Repeat() {
        if (last.empty()) return sequence;
        long count = std::strtol(sequence.c_str() + 2, nullptr, 10);
        if (count < 1) count = 1;
        std::string copies;
        for (long i = 0; i < count; ++i) copies += last;
        return copies;
    }

    State state = State::Ground;
    std::string sequence;  // the control sequence being read
    std::string last;      // the last character, in UTF-8
};

// Relays until the program's side of the pty closes.
void Relay(int master, int log) {
    RepeatFilter filter;
    char buffer[65536];
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {master, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[0].revents & (POLLIN | POLLHUP)) {
            ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                watched[0].fd = -1;
            else
                WriteOut(master, std::string(buffer, size_t(n)));
        }
        if (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) return;
            WriteOut(log, std::string(buffer, size_t(n)));
            WriteOut(STDOUT_FILENO, filter.Feed(buffer, size_t(n)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: hkf_repeat_relay LOG PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    int log = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        std::perror(argv[1]);
        return 2;
    }
    winsize size{};
    ::ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
    termios saved;
    bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    int master;
    pid_t child = ::forkpty(&master, nullptr, terminal ? &saved : nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 2;
    }
    if (child == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    if (terminal) {
        termios raw = saved;
        cfmakeraw(&raw);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    Relay(master, log);
    if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
