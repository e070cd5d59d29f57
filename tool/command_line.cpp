#include "command_line.h"

#include <cstdio>

#include "standard_output.h"
#include "utf8_text.h"

namespace {

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

const OptionRule* FindRule(const CommandRules& rules, const std::string& name) {
    for (const OptionRule& rule : rules.options)
        if (name == rule.name) return &rule;
    return nullptr;
}

}  // namespace

const std::string* CommandLine::Value(const std::string& name) const {
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->first == name) return &option->second;
    return nullptr;
}

int BadUsage(const char* command, const std::string& message) {
    std::fprintf(stderr, "hkftool %s: %s (try 'hkftool %s --help')\n", command, EscapedText(message).c_str(), command);
    return 2;
}

int ReadCommandLine(int argc, char** argv, const CommandRules& rules, CommandLine* line) {
    if (argc == 1 && IsHelp(argv[0])) {
        std::fputs(rules.usage, stdout);
        return CloseStandardOutput() ? 0 : rules.writeFailure;
    }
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
    if (int(line->operands.size()) != rules.operandCount) return BadUsage(rules.command, rules.expected);
    return -1;
}
