// Runs the built hkftool in the current directory and keeps what it says.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/scripted_test.h"

struct ToolRun {
    int status;  // exit status, -1 when the tool did not exit normally, 124 when it ran out of time
    std::string out, err;
};

// Runs command through the shell; its standard output goes to out.
inline ToolRun RunShell(const std::string& command) {
    ToolRun run{-1, {}, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// arguments are shell words; with joinErrors standard error goes to out too.
// prefix goes before the program's name.
inline ToolRun RunTool(const std::string& arguments, bool joinErrors = false, const std::string& prefix = "") {
    ToolRun run =
        RunShell(prefix + "'" + BuildPath("hkftool") + "' " + arguments + (joinErrors ? " 2>&1" : " 2>stderr.txt"));
    if (!joinErrors) run.err = ReadWholeFile("stderr.txt");
    return run;
}

// RunTool with a time limit: a tool that still runs after seconds is
// killed and the status is 124, so that a test of something that once
// made it wait fails instead of hanging.
inline ToolRun RunToolWithin(int seconds, const std::string& arguments, bool joinErrors = false) {
    ToolRun run = RunTool(arguments, joinErrors, "timeout -k 1 " + std::to_string(seconds) + " ");
    if (run.status == 137) run.status = 124;
    return run;
}
