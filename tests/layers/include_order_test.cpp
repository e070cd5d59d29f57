// The #include lines of src/ against the layer order: each folder includes
// only itself and the folders below it, and only the machine includes the
// headers of the system and the terminal underneath.
//
// Inside platform/ four parts are fenced off from the rest: the terminal
// driver (platform/terminal/), the console driver (platform/console/), the
// POSIX host (platform/posix/) and the Windows host (platform/windows/).
// Only main.cpp includes their headers, the console driver also the Windows
// host's and the terminal driver's (whose renderer it may share). The hosts
// are the machine's own services: they share platform/'s private headers.
// Curses and terminal headers belong to the terminal driver, the Windows
// API's to the Windows host and the console driver.
//
// A layer's public headers are what other layers (and hkftool, the bench
// and the fuzzers) may use. A header whose name ends in "_internal.h" is
// private to its folder: only files of that folder include it. Tests may
// include any header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/scripted_test.h"

namespace {

namespace fs = std::filesystem;

// The folders of src/ from the top down.
const std::vector<std::string> Layers = {"frame",  "elements", "samples",   "colour",  "input",
                                         "screen", "scheme",   "catalogue", "platform"};
const std::string Platform = "platform";
const std::string TerminalMachine = "platform/terminal";
const std::string ConsoleMachine = "platform/console";
const std::string PosixHost = "platform/posix";
const std::string WindowsHost = "platform/windows";
const std::string ProgramEntry = "main.cpp";
// The underscore belongs to the suffix: "samples/element_menu_internal.h" is private, while
// "screen/internal.h" is an ordinary public header.
const std::string PrivateSuffix = "_internal.h";
// The folders beside src/ whose files use src/'s headers: public ones only.
const std::vector<std::string> OutsideFolders = {"tool", "bench", "fuzz"};

// The headers of the C++ standard library; <csignal> is left out, signals
// being the terminal machine's.
const std::set<std::string> StandardHeaders = {"algorithm",
                                               "any",
                                               "array",
                                               "atomic",
                                               "barrier",
                                               "bit",
                                               "bitset",
                                               "cassert",
                                               "cctype",
                                               "cerrno",
                                               "cfenv",
                                               "cfloat",
                                               "charconv",
                                               "chrono",
                                               "cinttypes",
                                               "climits",
                                               "clocale",
                                               "cmath",
                                               "compare",
                                               "complex",
                                               "concepts",
                                               "condition_variable",
                                               "coroutine",
                                               "csetjmp",
                                               "cstdarg",
                                               "cstddef",
                                               "cstdint",
                                               "cstdio",
                                               "cstdlib",
                                               "cstring",
                                               "ctime",
                                               "cuchar",
                                               "cwchar",
                                               "cwctype",
                                               "deque",
                                               "exception",
                                               "execution",
                                               "filesystem",
                                               "format",
                                               "forward_list",
                                               "fstream",
                                               "functional",
                                               "future",
                                               "initializer_list",
                                               "iomanip",
                                               "ios",
                                               "iosfwd",
                                               "iostream",
                                               "istream",
                                               "iterator",
                                               "latch",
                                               "limits",
                                               "list",
                                               "locale",
                                               "map",
                                               "memory",
                                               "memory_resource",
                                               "mutex",
                                               "new",
                                               "numbers",
                                               "numeric",
                                               "optional",
                                               "ostream",
                                               "queue",
                                               "random",
                                               "ranges",
                                               "ratio",
                                               "regex",
                                               "scoped_allocator",
                                               "semaphore",
                                               "set",
                                               "shared_mutex",
                                               "source_location",
                                               "span",
                                               "sstream",
                                               "stack",
                                               "stdexcept",
                                               "stop_token",
                                               "streambuf",
                                               "string",
                                               "string_view",
                                               "syncstream",
                                               "system_error",
                                               "thread",
                                               "tuple",
                                               "type_traits",
                                               "typeindex",
                                               "typeinfo",
                                               "unordered_map",
                                               "unordered_set",
                                               "utility",
                                               "valarray",
                                               "variant",
                                               "vector",
                                               "version"};

// The rfind from position 0 is a prefix test, so "ncurses.h" and "ncursesw/curses.h" both count.
// The other names must match exactly.
bool TerminalHeader(const std::string& name) {
    return name == "curses.h" || name.rfind("ncurses", 0) == 0 || name == "term.h" || name == "termcap.h" ||
           name == "termios.h";
}

// What ParseInclude hands to Offence. The system flag picks the set of rules: quoted names are
// held to privacy and layer order, bracketed ones to the lists of system headers.
struct IncludeLine {
    bool system;       // <name> rather than "name"
    std::string name;  // empty when the line names no header plainly
};

// The header an #include line names; nothing for any other line.
std::optional<IncludeLine> ParseInclude(const std::string& line) {
    // Allows blanks before and after the #, and captures the rest of the line. The word boundary
    // keeps a longer directive such as #include_next from matching. Both patterns are static so
    // that they are compiled once and not again for each line read.
    static const std::regex include(R"re(^\s*#\s*include\b\s*(.*)$)re");
    // Group 2 holds a bracketed name and group 3 a quoted one. It is anchored at the start only,
    // so a comment after the header does no harm.
    static const std::regex header(R"re(^(<([^>]+)>|"([^"]+)"))re");
    std::smatch found, named;
    // The whole line has to match, so an #include behind // is not taken for one.
    if (!std::regex_match(line, found, include)) return std::nullopt;
    std::string rest = found[1].str();
    // An include through a macro, such as #include HEADER, still counts as an include. The empty
    // name makes Offence refuse it, where returning nothing would let it pass unnoticed.
    if (!std::regex_search(rest, named, header)) return IncludeLine{false, ""};
    if (named[2].matched) return IncludeLine{true, named[2].str()};
    return IncludeLine{false, named[3].str()};
}

// The headers of the Windows API.
bool WindowsHeader(const std::string& name) {
    return name == "shellapi.h" || name.rfind("win", 0) == 0;  // windows.h, winbase.h, ...
}

// The parts of platform/ fenced off from the rest.
bool Fenced(const std::string& part) {
    return part == TerminalMachine || part == ConsoleMachine || part == PosixHost || part == WindowsHost;
}

// Where a file of src/ belongs: "main.cpp", a fenced part of platform/ or
// its first folder.
std::string PartOf(const std::string& path) {
    for (const std::string& part : {TerminalMachine, ConsoleMachine, PosixHost, WindowsHost})
        if (path.rfind(part + "/", 0) == 0) return part;
    size_t slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// The folder of a file of src/, to which its private headers belong.
std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

bool HasPlace(const std::string& part) {
    return part == ProgramEntry || Fenced(part) || std::find(Layers.begin(), Layers.end(), part) != Layers.end();
}

// 0 is the top layer, frame, and 8 the bottom one, platform. A part outside Layers gives -1, and
// that includes main.cpp and platform/terminal, so callers must not read -1 as a position above
// frame.
int Rank(const std::string& part) {
    auto at = std::find(Layers.begin(), Layers.end(), part);
    return at == Layers.end() ? -1 : int(at - Layers.begin());
}

bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to || to == Platform) return true;
    if (from == ProgramEntry) return to == "frame" || Fenced(to);
    if (from == ConsoleMachine) return to == WindowsHost || to == TerminalMachine;
    int fromRank = Rank(from), toRank = Rank(to);
    return fromRank >= 0 && toRank > fromRank;
}

bool PrivateHeader(const std::string& name) {
    // The length is compared first because the subtraction in the next line is unsigned and would
    // wrap for a name shorter than the suffix.
    return name.size() >= PrivateSuffix.size() &&
           name.compare(name.size() - PrivateSuffix.size(), PrivateSuffix.size(), PrivateSuffix) == 0;
}

// Why a file of folder may not include the header of src/ named (relative
// to src/), as far as privacy goes; "" when it may.
std::string PrivacyOffence(const std::string& folder, const std::string& name) {
    if (!PrivateHeader(name) || FolderOf(name) == folder) return "";
    if (FolderOf(name) == Platform && (folder == PosixHost || folder == WindowsHost)) return "";
    return name + " is private to " + FolderOf(name) + "/: only its own folder includes it";
}

// Why the file at path (relative to src/) may not include the header, or
// "" when it may. A quoted header is named by its path relative to src/.
std::string Offence(const std::string& path, const IncludeLine& include) {
    std::string part = PartOf(path);
    if (include.name.empty()) return "names no header plainly, so its layer cannot be checked";
    if (!include.system) {
        std::string privacy = PrivacyOffence(FolderOf(path), include.name);
        if (!privacy.empty()) return privacy;
        std::string target = PartOf(include.name);
        if (MayInclude(part, target)) return "";
        return part + " may not include " + target +
               " (from the top: frame, elements, samples, colour, input, screen, scheme, catalogue, platform;"
               " platform/terminal, platform/console, platform/posix and platform/windows from main.cpp only,"
               " platform/windows and platform/terminal from platform/console too)";
    }
    if (TerminalHeader(include.name) && part != TerminalMachine)
        return "only platform/terminal/ may include a curses or terminal header";
    if (WindowsHeader(include.name) && part != WindowsHost && part != ConsoleMachine)
        return "only platform/windows/ and platform/console/ may include a Windows header";
    if (part == Platform || Fenced(part) || StandardHeaders.count(include.name)) return "";
    return "not a header of the C++ standard library: only platform/ may include it";
}

// A quoted header as a path relative to src/: beside the file first, then
// from src/; "" when neither holds it.
std::string Resolve(const fs::path& src, const fs::path& file, const std::string& name) {
    // The error code form reports a path that cannot be resolved without throwing; the search then
    // goes on from src/.
    std::error_code error;
    fs::path beside = fs::weakly_canonical(file.parent_path() / name, error);
    // src must already be canonical, as both callers' fs::canonical makes it. Otherwise a symbolic
    // link in the path would give a relative path full of "..", and PartOf would find the wrong
    // folder.
    if (!error && fs::is_regular_file(beside)) return beside.lexically_relative(src).generic_string();
    // Normalising turns "screen/../input/mouse.h" into "input/mouse.h", so that PartOf sees the
    // folder the header really lies in.
    if (fs::is_regular_file(src / name)) return fs::path(name).lexically_normal().generic_string();
    return "";
}

TEST(IncludeOrderTest, RuleTellsAllowedFromRefused) {
    struct Case {
        const char* path;
        const char* line;
        bool allowed;
    } cases[] = {
        {"samples/element_screen.cpp", "#include \"colour/live_preview.h\"", true},
        {"colour/colour_table.cpp", "#include \"samples/element_screen.h\"", false},
        {"elements/element_list.cpp", "#include \"samples/element_screen.h\"", true},
        {"samples/element_screen.cpp", "#include \"elements/element_list.h\"", false},
        {"scheme/colour_scheme.cpp", "#include \"catalogue/text_lookup.h\"", true},
        {"catalogue/text_lookup.cpp", "#include \"scheme/colour_scheme.h\"", false},
        {"frame/main_menu.cpp", "  #  include \"platform/dos.h\"  // files", true},
        {"frame/main_menu.cpp", "#include \"platform/terminal/display.h\"", false},
        {"platform/machine.cpp", "#include \"platform/terminal/display.h\"", false},
        {"platform/terminal/display.cpp", "#include \"platform/code_page_437.h\"", true},
        {"main.cpp", "#include \"frame/program_entry.h\"", true},
        {"main.cpp", "#include \"platform/terminal/terminal_machine.h\"", true},
        {"main.cpp", "#include \"elements/element_list.h\"", false},
        {"tools/extra.cpp", "#include \"scheme/colour_scheme.h\"", false},
        {"screen/writers.cpp", "#include <cstring>", true},
        {"screen/writers.cpp", "#include <unistd.h>", false},
        {"input/mouse.cpp", "#include <sys/ioctl.h>", false},
        {"input/mouse.cpp", "#include <csignal>", false},
        {"main.cpp", "#include <fcntl.h>", false},
        {"colour/colour_table.cpp", "#include <ncursesw/curses.h>", false},
        {"platform/machine.cpp", "#include <unistd.h>", true},
        {"platform/machine.cpp", "#include <curses.h>", false},
        {"platform/terminal/signals.cpp", "#include <termios.h>", true},
        {"screen/writers.cpp", "#include HEADER", false},
        {"screen/writers.cpp", "// #include <unistd.h>", true},
        {"samples/element_screen.cpp", "#include \"samples/element_menu_internal.h\"", true},
        {"elements/element_list.cpp", "#include \"samples/element_menu_internal.h\"", false},
        {"platform/machine.cpp", "#include \"platform/pieces_internal.h\"", true},
        {"screen/writers.cpp", "#include \"platform/pieces_internal.h\"", false},
        {"platform/terminal/display.cpp", "#include \"platform/pieces_internal.h\"", false},
        {"platform/machine.cpp", "#include \"platform/terminal/signals_internal.h\"", false},
        {"platform/terminal/terminal_machine.cpp", "#include \"platform/terminal/signals_internal.h\"", true},
        {"elements/element_list.cpp", "#include \"screen/internal.h\"", true},
        // the Windows host and the console driver, fenced as the terminal driver is
        {"screen/writers.cpp", "#include \"platform/windows/windows_include.h\"", false},
        {"screen/writers.cpp", "#include <windows.h>", false},
        {"elements/element_list.cpp", "#include \"platform/console/console_input.h\"", false},
        {"platform/machine.cpp", "#include \"platform/windows/windows_files.h\"", false},
        {"platform/machine.cpp", "#include \"platform/console/console_machine.h\"", false},
        {"platform/machine.cpp", "#include <windows.h>", false},
        {"platform/machine.cpp", "#include <winbase.h>", false},
        {"platform/terminal/display.cpp", "#include \"platform/windows/windows_include.h\"", false},
        {"platform/terminal/display.cpp", "#include \"platform/console/console_frame.h\"", false},
        {"platform/terminal/display.cpp", "#include <windows.h>", false},
        {"platform/windows/utf8_console.cpp", "#include \"platform/console/console_machine.h\"", false},
        {"platform/windows/utf8_console.cpp", "#include \"platform/terminal/display.h\"", false},
        {"platform/windows/save_files.cpp", "#include \"platform/terminal/display.h\"", false},
        {"platform/console/console_machine.cpp", "#include <curses.h>", false},
        {"platform/windows/windows_include.h", "#include <windows.h>", true},
        {"platform/windows/windows_include.h", "#include <shellapi.h>", true},
        {"platform/windows/save_files.cpp", "#include \"platform/windows/windows_files.h\"", true},
        {"platform/windows/save_files.cpp", "#include <io.h>", true},
        {"platform/windows/save_files.cpp", "#include <windows.h>", true},
        {"platform/windows/host_files.cpp", "#include \"platform/machine_internal.h\"", true},
        {"platform/console/console_machine.cpp", "#include \"platform/windows/windows_include.h\"", true},
        {"platform/console/console_machine.cpp", "#include \"platform/terminal/display.h\"", true},
        {"platform/console/console_machine.cpp", "#include <windows.h>", true},
        {"main.cpp", "#include \"platform/console/console_machine.h\"", true},
        {"main.cpp", "#include \"platform/windows/utf8_console.h\"", true},
        {"main.cpp", "#include <windows.h>", false},
        // the POSIX host, fenced as the Windows host is
        {"screen/writers.cpp", "#include \"platform/posix/regular_files.h\"", false},
        {"platform/machine.cpp", "#include \"platform/posix/regular_files.h\"", false},
        {"platform/terminal/display.cpp", "#include \"platform/posix/regular_files.h\"", false},
        {"platform/windows/host_files.cpp", "#include \"platform/posix/regular_files.h\"", false},
        {"platform/posix/save_files.cpp", "#include \"platform/windows/windows_files.h\"", false},
        {"platform/posix/save_files.cpp", "#include <windows.h>", false},
        {"platform/posix/save_files.cpp", "#include \"platform/posix/regular_files.h\"", true},
        {"platform/posix/host_files.cpp", "#include \"platform/machine_internal.h\"", true},
        {"platform/posix/host_files.cpp", "#include <dirent.h>", true},
        {"platform/terminal/display.cpp", "#include \"platform/machine_internal.h\"", false},
    };
    for (const Case& c : cases) {
        std::optional<IncludeLine> include = ParseInclude(c.line);
        std::string offence = include ? Offence(c.path, *include) : "";
        EXPECT_EQ(offence.empty(), c.allowed) << c.path << ": " << c.line << ": " << offence;
    }
    EXPECT_FALSE(HasPlace("tools"));
    EXPECT_EQ(PrivacyOffence("tool", "samples/element_menu_internal.h").empty(), false);
    EXPECT_EQ(PrivacyOffence("bench", "platform/terminal/display.h"), "");
}

// The .h and .cpp files under root, in order.
std::vector<fs::path> CodeFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so the paths are sorted to report failures in the
    // same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// What the check finds in the tree under src, one line per offence.
struct TreeCheck {
    std::vector<std::string> offences;
    size_t files = 0;
    int includes = 0;
};

TreeCheck CheckTree(const fs::path& src) {
    TreeCheck check;
    std::vector<fs::path> files = CodeFiles(src);
    check.files = files.size();
    for (const fs::path& file : files) {
        std::string path = file.lexically_relative(src).generic_string();
        if (!HasPlace(PartOf(path)))
            check.offences.push_back("src/" + path + ": " + PartOf(path) + " has no place in the layer order");
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::optional<IncludeLine> include = ParseInclude(line);
            if (!include) continue;
            ++check.includes;
            std::string offence;
            if (!include->system && !include->name.empty()) {
                std::string target = Resolve(src, file, include->name);
                if (target.empty())
                    offence = "names no file of src/";
                else
                    include->name = target;
            }
            if (offence.empty()) offence = Offence(path, *include);
            if (!offence.empty())
                check.offences.push_back("src/" + path + ":" + std::to_string(number) + ": " + line + ": " + offence);
        }
    }
    return check;
}

TEST(IncludeOrderTest, SourceTreeKeepsTheLayerOrder) {
    TreeCheck check = CheckTree(fs::canonical(SourcePath("src")));
    for (const std::string& offence : check.offences) ADD_FAILURE() << offence;
    // A wrong source directory would otherwise pass unseen.
    EXPECT_GT(check.files, 50u);
    EXPECT_GT(check.includes, 200);
}

// The check over a small tree of its own: a screen file that reaches into
// the Windows host, directly and through a system header, is caught.
class IncludeOrderTreeTest : public ScriptedTest {
protected:
    void Write(const std::string& path, const std::string& text) {
        fs::path file = fs::path(scratch) / "src" / path;
        fs::create_directories(file.parent_path());
        WriteWholeFile(file.string(), text);
    }
};

TEST_F(IncludeOrderTreeTest, ScreenIncludingAWindowsHeaderFails) {
    Write("platform/windows/windows_include.h", "#pragma once\n#include <windows.h>\n");
    Write("platform/console/console_machine.h", "#pragma once\n#include \"platform/windows/windows_include.h\"\n");
    Write("platform/windows/save_files.cpp", "#include \"platform/windows/windows_include.h\"\n");
    Write("screen/writers.h", "#pragma once\n#include <cstdint>\n");
    Write("screen/writers.cpp",
          "#include \"screen/writers.h\"\n#include \"platform/windows/windows_include.h\"\n#include <windows.h>\n");
    Write("main.cpp", "#include \"platform/console/console_machine.h\"\n");
    TreeCheck check = CheckTree(fs::path(scratch) / "src");
    EXPECT_EQ(check.files, 6u);
    ASSERT_EQ(check.offences.size(), 2u) << testing::PrintToString(check.offences);
    EXPECT_TRUE(check.offences[0].starts_with("src/screen/writers.cpp:2: ")) << check.offences[0];
    EXPECT_TRUE(check.offences[1].starts_with("src/screen/writers.cpp:3: ")) << check.offences[1];
}

// hkftool, the bench and the fuzzers name src/'s headers from src/; each
// must be a public one.
TEST(IncludeOrderTest, ToolBenchAndFuzzersUsePublicHeadersOnly) {
    // Applies no layer order, since these folders stand outside it and may use public headers from
    // whichever layer they need.
    fs::path src = fs::canonical(SourcePath("src"));
    int checked = 0;
    for (const std::string& folder : OutsideFolders) {
        for (const fs::path& file : CodeFiles(fs::canonical(SourcePath(folder)))) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::optional<IncludeLine> include = ParseInclude(line);
                if (!include || include->system || include->name.empty()) continue;
                // The same search order as in Resolve: a file beside the including one wins over
                // one of that name in src/.
                if (fs::is_regular_file(file.parent_path() / include->name)) continue;  // a header of its own
                // A name found in neither place is passed over here, as this test is about privacy
                // alone.
                if (!fs::is_regular_file(src / include->name)) continue;
                ++checked;
                // The folder name takes the place of the part. "tool", "bench" and "fuzz" match no
                // layer, so a private header is refused whichever folder it is in.
                std::string offence =
                    PrivacyOffence(folder, fs::path(include->name).lexically_normal().generic_string());
                if (!offence.empty())
                    ADD_FAILURE() << folder << "/" << file.filename().string() << ":" << number << ": " << line << ": "
                                  << offence;
            }
        }
    }
    // Keeps the test from passing when the names stop resolving to src/ and nothing is checked.
    EXPECT_GT(checked, 50);
}

}  // namespace
