// The subcommands of hkftool in one table: the top-level help, each group's
// help, each subcommand's help and the dispatch all read it.
#pragma once

#include <vector>

#include "command_line.h"

struct ToolCommand {
    const char* group;  // "texts", "scheme", or "show", a command without a group
    const char* name;   // "build", "dump"; null for a command without a group
    // The operands and options after the name; '\n' breaks the line and the
    // next one starts under the first operand.
    const char* synopsis;
    const char* help;  // what --help prints after the usage line
    std::vector<OptionRule> options;
    int operandCount;                     // -N: at least N
    int writeFailure;                     // the exit status when the help cannot be written
    const char* expected;                 // the message for a wrong operand count; null: "expected " and the synopsis
    int (*run)(const CommandLine& line);  // the exit status
    bool outputOperand = false;           // -o FILE may stand for the last operand
};

// In the order of the help.
extern const std::vector<ToolCommand> ToolCommands;

// What hkftool --help prints after the usage lines, before the data directory.
extern const char ToolHelp[];
// A group's help after its usage lines ("" when it has none).
const char* GroupHelp(const char* group);

// The whole run of hkftool on argv (argv[0] the program): the exit status,
// 0 success, 1 bad input, 2 bad usage (diff and check: 2 for any error).
int RunHkftool(int argc, char** argv);

// The commands' work, once their arguments have been read.
int RunTextsBuild(const CommandLine& line);
int RunTextsDump(const CommandLine& line);
int RunTextsCheck(const CommandLine& line);
int RunSchemeDump(const CommandLine& line);
int RunSchemeBuild(const CommandLine& line);
int RunSchemeNew(const CommandLine& line);
int RunSchemeSet(const CommandLine& line);
int RunSchemeGet(const CommandLine& line);
int RunSchemeDiff(const CommandLine& line);
int RunSchemeCheck(const CommandLine& line);
int RunShow(const CommandLine& line);
