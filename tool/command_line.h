// The arguments of one hkftool subcommand, read the same way by each.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct OptionRule {
    const char* name;   // "--texts", "-o"
    const char* value;  // what must follow it, for messages ("a catalogue"); null for a switch
};

struct CommandLine {
    std::string command;  // "texts build", "show"
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> options;  // in the order given; "" for a switch

    // The value of the last one named so, or null.
    const std::string* Value(const std::string& name) const;
    bool Has(const std::string& name) const { return Value(name) != nullptr; }
    // "hkftool COMMAND: MESSAGE" on standard error; returns status.
    int Fail(const std::string& message, int status = 1) const;
};

// What a subcommand accepts, and how it explains itself.
struct CommandRules {
    std::string command;  // "texts build", "show": messages start "hkftool COMMAND: "
    std::vector<OptionRule> options;
    int operandCount;      // -N: at least N
    std::string expected;  // "expected ..." when the operand count is wrong
    std::string usage;     // printed for --help
    int writeFailure;      // the status when the usage cannot be written
    // The last operand is the output, which -o FILE may name instead.
    bool outputOperand = false;
};

// Reads argv, the arguments after the subcommand's name. -h or --help as
// the only argument prints the usage and returns 0 (writeFailure when
// standard output cannot be written). Bad usage returns 2 after one line
// on standard error: an unknown option, an option without its value (or
// a switch with one), --help beside other arguments, or another number of
// operands. A value follows its option as the next argument, after '='
// (--texts=FILE), or joined to a one-letter option (-oFILE). "-" is an
// operand (standard input or output) and "--" makes every later argument
// one. -1 when the arguments are fine.
int ReadCommandLine(int argc, char** argv, const CommandRules& rules, CommandLine* line);

// -h or --help.
bool IsHelp(const std::string& argument);

// The one line of every error: "hkftool COMMAND: MESSAGE" on standard
// error, "hkftool: MESSAGE" for an empty command; returns status. Control
// bytes of the message are escaped.
int Fail(const std::string& command, const std::string& message, int status = 1);

// Bad usage: Fail with " (try 'hkftool COMMAND --help')" added; returns 2.
int BadUsage(const std::string& command, const std::string& message);
