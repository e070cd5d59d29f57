/*
 * Runs curses on the slave side of a pseudo-terminal while a reader thread drains the master side,
 * counting and keeping the bytes and answering scripted questions. Take and TakeCount first send a
 * mark byte through the terminal and wait until the reader has met it, so they cover all that was
 * written before. The lock guards what the threads share: bytes, counts, marks and questions.
 */
#include "pty_screen.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <clocale>
#include <cstdlib>

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {

// Ends each Take: a byte that never occurs in what the display sends (UTF-8 and
// escape sequences have no FF).
constexpr char MarkByte = '\xff';

void SetSize(int fd, int rows, int columns) {
    winsize size{};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)columns;
    ioctl(fd, TIOCSWINSZ, &size);
}

}  // namespace

PtyScreen::PtyScreen(const char* term, int rows, int columns) {
    std::setlocale(LC_ALL, "C.UTF-8");
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::abort();
    termios modes;
    tcgetattr(slave, &modes);
    // Raw mode keeps the terminal from turning newlines into CR LF in the recorded bytes and from
    // echoing the answers back as output.
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    SetSize(slave, rows, columns);
    reader = std::thread([this] { Read(); });
    output = fdopen(dup(slave), "w");
    input = fdopen(dup(slave), "r");
    unsetenv("LINES");
    unsetenv("COLUMNS");
    terminal = newterm(term, output, input);
    if (!terminal) std::abort();
    set_term(terminal);
    Take();
}

PtyScreen::~PtyScreen() {
    endwin();
    delscreen(terminal);
    std::fclose(output);
    std::fclose(input);
    ::close(slave);  // the reader sees the end
    // The reader's read ends once the last slave descriptor is closed, so both streams and slave
    // have to go first, or the join would wait for good.
    reader.join();
    ::close(master);
}

void PtyScreen::Read() {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) return;
        std::lock_guard<std::mutex> hold(lock);
        AnswerQuestions(buffer, size_t(n));
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == MarkByte) {
                ++marksSeen;
                marked.notify_all();
            } else {
                ++counted;
                if (keep) received += buffer[i];
            }
        }
    }
}

// The caller holds the lock. heard joins the pieces, so a question split between two reads is
// still found. Text before a match is dropped with it, so the questions have to come in the listed
// order.
void PtyScreen::AnswerQuestions(const char* data, size_t size) {
    if (asked == questions.size()) return;
    heard.append(data, size);
    for (size_t at; asked < questions.size() && (at = heard.find(questions[asked].first)) != std::string::npos;) {
        heard.erase(0, at + questions[asked].first.size());
        const std::string& answer = questions[asked++].second;
        if (!answer.empty()) (void)!::write(master, answer.data(), answer.size());
    }
}

void PtyScreen::Answer(std::vector<std::pair<std::string, std::string>> list) {
    std::lock_guard<std::mutex> hold(lock);
    questions = std::move(list);
    asked = 0;
    heard.clear();
}

// The mark is written without the lock, because the reader needs the lock to drain a full
// terminal. Bytes keep their order: once the third mark is counted, so is everything written
// before it.
void PtyScreen::Mark() {
    int want;
    {
        std::lock_guard<std::mutex> hold(lock);
        want = ++marksSent;
    }
    (void)!::write(slave, &MarkByte, 1);
    std::unique_lock<std::mutex> hold(lock);
    marked.wait(hold, [&] { return marksSeen >= want; });
}

std::string PtyScreen::Take() {
    Mark();
    std::lock_guard<std::mutex> hold(lock);
    std::string taken;
    taken.swap(received);
    counted = 0;
    return taken;
}

size_t PtyScreen::TakeCount() {
    Mark();
    std::lock_guard<std::mutex> hold(lock);
    size_t n = counted;
    counted = 0;
    received.clear();
    return n;
}

void PtyScreen::Keep(bool keepBytes) {
    std::lock_guard<std::mutex> hold(lock);
    keep = keepBytes;
}

int PtyScreen::OutputFd() const { return fileno(output); }

int PtyScreen::InputFd() const { return fileno(input); }

void PtyScreen::Resize(int rows, int columns) {
    SetSize(slave, rows, columns);
    resizeterm(rows, columns);
}
