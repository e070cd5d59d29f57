// The Windows build: the screen is drawn by hkftool itself, started again
// as show --screen NAME on the same files.
#include <process.h>

#include <string>
#include <vector>

#include "platform/windows/windows_files.h"
#include "show_apart.h"

// Builds an argument list for one screen, turns it into wide strings and runs the program's own
// executable on it, waiting until it ends. The ShowInput goes unused, because the child gets the
// catalogue and scheme as paths. The result is 0 or 1.
int DrawScreenApart(const CommandLine& line, const ShowInput&, const ShowScreenName& screen, PictureFormat format,
                    const std::string& path) {
    if (line.operands[0] == "-") return line.Fail("--all reads the scheme from a file, not from standard input");
    // Indexed by the value of format, so the order here must match PictureFormat.
    const char* formats[] = {"svg", "html", "ansi", "text"};
    std::vector<std::string> arguments = {"hkftool", "show", "--screen", screen.name, "--format", formats[int(format)],
                                          "-o",      path};
    if (const std::string* catalogue = line.Value("--texts"))
        arguments.insert(arguments.end(), {"--texts", *catalogue});
    // The "--" keeps a scheme path that starts with a dash from being read as an option.
    arguments.insert(arguments.end(), {"--", line.operands[0]});
    // Each argument quoted for the C runtime's reading of a command line.
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) {
        std::wstring quoted = L"\"";
        size_t slashes = 0;
        for (wchar_t c : WideName(argument.c_str())) {
            if (c == L'\\') {
                ++slashes;
            } else {
                quoted.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
                slashes = 0;
            }
            quoted += c;
        }
        quoted.append(2 * slashes, L'\\');
        wide.push_back(quoted + L"\"");
    }
    std::vector<const wchar_t*> pointers;
    // These pointers borrow from wide, which must not change or go away before the spawn.
    for (const std::wstring& argument : wide) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    std::wstring program = ProgramFile();
    intptr_t status = _wspawnv(_P_WAIT, program.c_str(), pointers.data());
    if (status < 0) return line.Fail("cannot start the editor for " + screen.name);
    // A child's exit status of 2, say, comes back as 1.
    return status == 0 ? 0 : 1;
}
