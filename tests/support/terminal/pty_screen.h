// A pseudo-terminal of a given size with curses set up on it, as the
// terminal machine sets its terminal up (terminfo loaded for TERM), and
// every byte written to it: the display's frames, which our renderer builds
// from terminfo's strings. For tests and measurements of the display.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct screen;

class PtyScreen {
public:
    // Makes the screen current; TERM names the terminal description.
    PtyScreen(const char* term, int rows, int columns);
    ~PtyScreen();
    PtyScreen(const PtyScreen&) = delete;
    PtyScreen& operator=(const PtyScreen&) = delete;

    // Everything written to the terminal since the last call.
    std::string Take();
    // How many bytes were written since the last Take or TakeCount.
    size_t TakeCount();
    // Whether the bytes are kept for Take (not while measuring at length).
    void Keep(bool keep);
    // The descriptor that writes to the terminal, and the one that reads from it.
    int OutputFd() const;
    int InputFd() const;
    // From now on the terminal answers questions: each (question, answer)
    // in turn, the answer sent once the question has been written (an empty
    // answer: the question is not answered).
    void Answer(std::vector<std::pair<std::string, std::string>> questions);
    // The terminal gets a new size (curses is told, as after SIGWINCH).
    void Resize(int rows, int columns);

private:
    void Read();
    void Mark();
    void AnswerQuestions(const char* data, size_t size);

    int master = -1, slave = -1;
    FILE* output = nullptr;
    FILE* input = nullptr;
    screen* terminal = nullptr;
    std::thread reader;
    std::mutex lock;
    std::condition_variable marked;
    std::string received;
    size_t counted = 0;
    bool keep = true;
    int marksSent = 0, marksSeen = 0;
    std::vector<std::pair<std::string, std::string>> questions;
    size_t asked = 0;   // questions answered
    std::string heard;  // what was written since the last question answered
};
