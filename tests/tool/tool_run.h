// Runs the built hkftool in the current directory and keeps what it says.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/scripted_test.h"

struct ToolRun {
    int status;  // exit status, -1 when the tool did not exit normally
    std::string out, err;
};

// arguments are shell words; with joinErrors standard error goes to out too.
inline ToolRun RunTool(const std::string& arguments, bool joinErrors = false) {
    std::string command = "'" + BuildPath("hkftool") + "' " + arguments + (joinErrors ? " 2>&1" : " 2>stderr.txt");
    ToolRun run{-1, {}, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!joinErrors) run.err = ReadWholeFile("stderr.txt");
    return run;
}
