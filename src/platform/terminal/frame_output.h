// Gathers everything one frame sends to the terminal, curses's output
// included, so that the frame reaches the terminal in one write: a terminal
// may show each write on its own, and each wakes it. While a frame is
// being built, the descriptor curses writes to points at a memory file;
// signals other than faults wait until it points at the terminal again.
// The descriptor must be curses's own, not the one the signal handlers
// give the terminal back through.
#pragma once

#include <csignal>
#include <string>

class FrameOutput {
public:
    FrameOutput() = default;
    ~FrameOutput();
    FrameOutput(const FrameOutput&) = delete;
    FrameOutput& operator=(const FrameOutput&) = delete;

    // fd is the descriptor curses writes to. False when no memory file can
    // be had; frames then go out as curses writes them. Holds no
    // descriptor of the terminal between frames.
    bool Start(int fd);
    // From here on, what is written to fd is kept for the frame.
    void Begin();
    // Moves what was written to fd since Begin or the last Take to the end
    // of the frame.
    void Take();
    // Bytes of our own, after what curses has written so far.
    std::string& Frame() { return frame; }
    // fd is the terminal again; returns the frame, to be sent with Send.
    std::string& End();
    // The frame, if any, in one write.
    void Send();

private:
    int target = -1, terminal = -1, memory = -1;
    bool capturing = false;
    sigset_t held{};
    std::string frame;
};
