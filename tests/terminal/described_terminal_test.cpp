// The editor on a terminal whose description it cannot use: a numbered
// string that takes text (%s) is refused in one line before any is sent,
// where filling it in would read a number as an address.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor_on_pty.h"
#include "support/scripted_test.h"

namespace {

class DescribedTerminal : public ScriptedTest {};

TEST_F(DescribedTerminal, TextParameterRefusedInOneLine) {
    struct Case {
        const char* name;
        const char* value;
    };
    for (const Case& test :
         {Case{"setaf", "\\E[3%p1%sm"}, Case{"cup", "\\E[%i%p1%d;%p2%sH"}, Case{"rep", "%p1%c\\E[%p2%sb"}}) {
        std::string name = test.name;
        std::string source = "hkf-text|a terminal whose " + name +
                             " takes text,\n"
                             "\tam, xenl, colors#8, cols#80, lines#25, pairs#64,\n"
                             "\tclear=\\E[H\\E[2J, sgr0=\\E[m, setab=\\E[4%p1%dm, u7=\\E[6n,\n\t" +
                             name + "=" + test.value + ",\n";
        if (name != "cup") source += "\tcup=\\E[%i%p1%d;%p2%dH,\n";
        WriteWholeFile("hkf-text.src", source);
        ASSERT_EQ(std::system("tic -o terminfo hkf-text.src"), 0) << "tic is missing or refused:\n" << source;
        ::setenv("TERMINFO", (scratch + "/terminfo").c_str(), 1);
        int master = -1;
        pid_t child = StartEditorOnPty(master, {.term = "hkf-text"});
        ::unsetenv("TERMINFO");
        ASSERT_GT(child, 0);
        std::string sent;
        for (pollfd watched = {master, POLLIN, 0}; ::poll(&watched, 1, 3000) > 0;) {
            char buffer[4096];
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            sent.append(buffer, size_t(n));
        }
        // An editor that took the description and runs is ended.
        int status = 0;
        for (int wait = 0; wait < 40 && ::waitpid(child, &status, WNOHANG) == 0; ++wait) ::usleep(50000);
        if (::kill(child, SIGKILL) == 0) ::waitpid(child, &status, 0);
        ::close(master);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name << ": status " << status;
        EXPECT_NE(sent.find("the terminal description's " + name + " takes text (check TERM)\r\n"), std::string::npos)
            << sent;
        for (const char* file : {"palox.TEX", "demo.HKF"}) std::remove(file);
    }
}

}  // namespace
