// hkftool's command line: the help texts put together from the command
// table, and each run handed to its command.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bundled_files.h"
#include "commands.h"
#include "host_files.h"

namespace {

// The name as the user types it: "scheme dump", or the group alone ("show") when the entry has no
// name.
std::string CommandName(const ToolCommand& command) {
    return command.name ? std::string(command.group) + " " + command.name : command.group;
}

// "usage: hkftool NAME SYNOPSIS", or the same under it with spaces for
// "usage:"; the synopsis's later lines start under its first operand.
std::string UsageLine(const ToolCommand& command, bool first) {
    // "usage: " and the blanks are both seven characters, so all usage lines align. For show the
    // lead is 7 + 8 + 4 + 1 = 20 characters, and the second line of its synopsis gets 20 spaces.
    std::string lead = std::string(first ? "usage: " : "       ") + "hkftool " + CommandName(command) + " ";
    std::string line = lead;
    for (const char* at = command.synopsis; *at; ++at) {
        line += *at;
        if (*at == '\n') line.append(lead.size(), ' ');
    }
    return line + "\n";
}

bool InGroup(const ToolCommand& command, const char* group) { return !group || !std::strcmp(command.group, group); }

// The usage lines of a group's commands, or of all when group is null.
std::string UsageLines(const char* group) {
    std::string lines;
    for (const ToolCommand& command : ToolCommands)
        if (InGroup(command, group)) lines += UsageLine(command, lines.empty());
    return lines;
}

// "'build' or 'dump'": the commands of a group, or the groups when group
// is null.
std::string Choices(const char* group) {
    std::vector<std::string> names;
    for (const ToolCommand& command : ToolCommands) {
        if (!InGroup(command, group)) continue;
        // With a group given, each of its entries must have a name, as a null one cannot become a
        // string. RunHkftool comes here through RunGroup just for groups whose first entry is
        // named.
        std::string name = group ? command.name : command.group;
        // Compares with the last name alone, so a group is listed once only if its entries stand
        // together in ToolCommands.
        if (names.empty() || names.back() != name) names.push_back(name);
    }
    std::string list;
    // Three names give "'texts', 'scheme' or 'show'"; a single one stands in quotes without "or".
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "'" : i + 1 == names.size() ? " or '" : ", '") + names[i] + "'";
    return list;
}

int RunCommand(const ToolCommand& command, int argc, char** argv) {
    // The values are matched to the fields of CommandRules by position, so a field added there in
    // the middle has to be added here too.
    CommandRules rules{CommandName(command),
                       command.options,
                       command.operandCount,
                       command.expected ? command.expected : "expected " + std::string(command.synopsis),
                       UsageLine(command, true) + command.help,
                       command.writeFailure,
                       command.outputOperand};
    CommandLine line;
    // Zero or more is a finished exit status (help printed or bad usage); -1 lets the command run.
    int usage = ReadCommandLine(argc, argv, rules, &line);
    return usage >= 0 ? usage : command.run(line);
}

// Here argv starts after the group's name, so argv[0] is the subcommand.
int RunGroup(const char* group, int argc, char** argv) {
    if (argc < 1) return BadUsage(group, "expected " + Choices(group));
    if (IsHelp(argv[0])) {
        if (argc > 1) return BadUsage(group, std::string(argv[0]) + " takes no other arguments");
        std::fputs((UsageLines(group) + GroupHelp(group)).c_str(), stdout);
        return 0;
    }
    for (const ToolCommand& command : ToolCommands)
        if (InGroup(command, group) && !std::strcmp(command.name, argv[0]))
            return RunCommand(command, argc - 1, argv + 1);
    return BadUsage(group, std::string("unknown subcommand '") + argv[0] + "'");
}

}  // namespace

int RunHkftool(int argc, char** argv) {
    if (argc < 2) return BadUsage("", "expected a command, " + Choices(nullptr));
    const std::string first = argv[1];
    if (first == "help") {
        // "hkftool help scheme dump" is "hkftool scheme dump --help".
        std::vector<char*> asked(argv, argv + argc);
        // Taking out one "help" per round makes the recursion end: "help help" becomes "help
        // --help", then "--help --help", which is refused for its extra argument.
        asked.erase(asked.begin() + 1);
        // A writable array, because argv holds char* and a string literal is const.
        static char helpOption[] = "--help";
        asked.insert(argc == 2 ? asked.begin() + 1 : asked.end(), helpOption);
        return RunHkftool(int(asked.size()), asked.data());
    }
    const bool version = first == "--version";
    if ((IsHelp(first) || version) && argc > 2) return BadUsage("", first + " takes no other arguments");
    if (IsHelp(first)) {
        std::fputs(
            (UsageLines(nullptr) + "       hkftool help [COMMAND]\n       hkftool --help | --version\n" + ToolHelp)
                .c_str(),
            stdout);
        std::printf("Bundled catalogue and demo scheme: %s\n", BundledDataDir().c_str());
        return 0;
    }
    if (version) {
        std::puts("hkftool " HKF_VERSION);
        return 0;
    }
    for (const ToolCommand& command : ToolCommands) {
        if (first != command.group) continue;
        // The first entry of the group decides for the whole group. Two arguments are dropped, the
        // program and the group name.
        return command.name ? RunGroup(command.group, argc - 2, argv + 2) : RunCommand(command, argc - 2, argv + 2);
    }
    // An empty argument is reported as an unknown command: first[0] of an empty string is the null
    // character, not a dash.
    return BadUsage("", "unknown " + std::string(first[0] == '-' ? "option" : "command") + " '" + first + "'");
}
