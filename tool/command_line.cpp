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
        } else if (const OptionRule* rule = FindRule(rules, argument)) {
            if (rule->value && i + 1 == argc) return BadUsage(rules.command, argument + " needs " + rule->value);
            line->options.emplace_back(argument, rule->value ? argv[++i] : "");
        } else {
            return BadUsage(rules.command, "unknown option '" + argument + "'");
        }
    }
    int count = int(line->operands.size());
    if (rules.operandCount >= 0 ? count != rules.operandCount : count < -rules.operandCount)
        return BadUsage(rules.command, rules.expected);
    return -1;
}
