/*
 * Sorts a subcommand's arguments into operands and options by a table of rules, and words each
 * error as one line on standard error. ReadCommandLine walks argv and hands what looks like an
 * option to ReadOption, which may consume the next argument too and returns an error text instead
 * of printing it. Errors of the walk leave through BadUsage, which builds on Fail. Results are
 * appended to the caller's CommandLine, so it has to start out empty.
 */
#include "command_line.h"

#include <cstdio>

#include "standard_output.h"
#include "utf8_text.h"

namespace {

const OptionRule* FindRule(const CommandRules& rules, const std::string& name) {
    for (const OptionRule& rule : rules.options)
        if (name == rule.name) return &rule;
    return nullptr;
}

std::string Named(const std::string& command) { return command.empty() ? "hkftool" : "hkftool " + command; }

}  // namespace

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

const std::string* CommandLine::Value(const std::string& name) const {
    // Backwards, so that -o a -o b yields b. The pointer leads into options and goes stale when
    // that vector grows.
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->first == name) return &option->second;
    return nullptr;
}

int CommandLine::Fail(const std::string& message, int status) const { return ::Fail(command, message, status); }

int Fail(const std::string& command, const std::string& message, int status) {
    std::fprintf(stderr, "%s: %s\n", Named(command).c_str(), EscapedText(message).c_str());
    return status;
}

int BadUsage(const std::string& command, const std::string& message) {
    return Fail(command, message + " (try '" + Named(command) + " --help')", 2);
}

namespace {

// Reads the option at argv[*i] into line, with its value; "" when it is
// fine, else what is wrong.
std::string ReadOption(int argc, char** argv, int* i, const CommandRules& rules, CommandLine* line) {
    std::string argument = argv[*i];
    std::string name = argument, value;
    bool joined = false;
    // Only a double-dash argument is split, at its first '=': --texts=a=b gives the value a=b,
    // while -o=a falls to the next branch and gives =a.
    if (size_t equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
        name = argument.substr(0, equals);
        value = argument.substr(equals + 1);
        joined = true;
    } else if (argument.size() > 2 && argument[1] != '-' && !FindRule(rules, argument)) {
        const OptionRule* letter = FindRule(rules, argument.substr(0, 2));
        if (letter && letter->value) {
            name = argument.substr(0, 2);
            value = argument.substr(2);
            joined = true;
        }
    }
    const OptionRule* rule = FindRule(rules, name);
    if (!rule) return "unknown option '" + name + "'";
    if (!rule->value && joined) return name + " takes no value";
    if (rule->value && !joined) {
        if (*i + 1 == argc) return name + " needs " + rule->value;
        // Moves the caller's index past the value, which is taken even when it starts with a dash.
        value = argv[++*i];
    }
    line->options.emplace_back(name, value);
    return "";
}

}  // namespace

int ReadCommandLine(int argc, char** argv, const CommandRules& rules, CommandLine* line) {
    if (argc == 1 && IsHelp(argv[0])) {
        std::fputs(rules.usage.c_str(), stdout);
        return CloseStandardOutput() ? 0 : rules.writeFailure;
    }
    line->command = rules.command;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            line->operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (IsHelp(argument)) {
            return BadUsage(rules.command, argument + " takes no other arguments");
        } else if (std::string wrong = ReadOption(argc, argv, &i, rules, line); !wrong.empty()) {
            return BadUsage(rules.command, wrong);
        }
    }
    if (const std::string* output = line->Value("-o"); output && rules.outputOperand) {
        // With a count of 2, SRC -o OUT has one operand here and becomes SRC OUT; SRC OUT -o X
        // already has two and is refused.
        if (int(line->operands.size()) == rules.operandCount)
            return BadUsage(rules.command, "-o and the last operand both name the output");
        line->operands.push_back(*output);
    }
    int count = int(line->operands.size());
    // A count of -2 refuses 0 or 1 operands and takes 2 or more.
    if (rules.operandCount >= 0 ? count != rules.operandCount : count < -rules.operandCount)
        return BadUsage(rules.command, rules.expected);
    return -1;
}
