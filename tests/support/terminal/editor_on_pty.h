// The editor itself, started on a pseudo-terminal of 80 x 25 with the
// bundled catalogue and the demo scheme copied into the current directory,
// outside tmux and screen.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "support/scripted_test.h"

struct EditorTerminal {
    const char* term = "xterm-256color";
    // The terminal's open file made non-blocking, as another program may
    // leave it.
    bool nonBlocking = false;
};

// The editor's process; master is the terminal's side. -1 when it cannot start.
pid_t StartEditorOnPty(int& master, const EditorTerminal& terminal = {});
// The terminal gets a new size; the editor is signalled.
void ResizePty(int master, int rows, int columns);
// Resizes the terminal without reading what the editor draws until the
// editor is stuck in a write; false when it never is.
bool BlockEditorOutput(pid_t editor, int master);

// A test of the editor on a pseudo-terminal: whatever the test starts as
// child on master is killed and closed at its end.
class EditorOnPtyTest : public ScriptedTest {
protected:
    void TearDown() override;
    // Appends what the editor sends to sent until it has been quiet for
    // quiet, and returns what came. With answer set, the start-up's three
    // position requests get a terminal's replies (the glyph one column
    // wide, the repeat working) and, with synchronized, the report that
    // the terminal knows synchronized updates before the last.
    std::string Read(std::chrono::milliseconds quiet);
    void Type(const std::string& keys);

    pid_t child = -1;
    int master = -1;
    std::string sent;
    bool answer = false;
    bool synchronized = false;
    int requests = 0;  // position requests answered

private:
    void Answer(size_t from);
    size_t answered = 0;  // where the last answered request ends in sent
};
