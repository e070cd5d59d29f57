// A program without a controlling terminal (a session of its own, as under
// a service manager) that is given a terminal device as a file name does
// not take that terminal as its own, whether it opens it to read or to
// write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_machine.h"

namespace {

TEST(ControllingTerminal, FilesNeverBecomeIt) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    for (bool writing : {false, true}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setsid() < 0) ::_exit(98);
            TerminalMachine machine;  // the host files as every machine opens them
            int handle = writing ? machine.CreateFile(device.c_str()) : machine.OpenFile(device.c_str());
            if (handle >= 0) machine.CloseFile(handle);
            // Without a controlling terminal /dev/tty cannot be opened.
            ::_exit(::open("/dev/tty", O_RDWR | O_NOCTTY) < 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (writing ? "created" : "opened") << ": status " << status;
    }
    ::close(master);
}

}  // namespace
