// hkftool show: a picture of any screen of the editor, drawn by the
// editor's own code on the scripted machine.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bundled_files.h"
#include "catalogue/text_catalogue.h"
#include "command_line.h"
#include "commands.h"
#include "scheme/colour_scheme.h"
#include "show_keys.h"
#include "show_render.h"
#include "show_run.h"
#include "standard_output.h"
#include "tool_files.h"
#include "utf8_text.h"
#ifdef _WIN32
#include "platform/windows/windows_files.h"
#endif

namespace {

const char ShowUsage[] =
    "usage: hkftool show SCHEME.hkf [--texts CATALOGUE.tex] [--keys KEYS]\n"
    "                   [--format svg|html|ansi|text] [-o OUT]\n"
    "Starts the editor on a copy of SCHEME.hkf and the catalogue in a scratch\n"
    "directory, without a terminal, types KEYS, and once the editor waits for\n"
    "more input writes a picture of its 80 x 25 screen to OUT (standard output\n"
    "without -o). Saving is refused: SCHEME.hkf is never written.\n"
    "  --texts CATALOGUE.tex  the text catalogue (default: the bundled one)\n"
    "  --keys KEYS   key names separated by spaces: Up Down Left Right Home End\n"
    "                PgUp PgDn IC DC F1..F12 (S-, C-, M- for Shift, Ctrl, Alt),\n"
    "                Enter Esc Tab BTab Space BSpace, C-a..C-z, Alt+N (the byte\n"
    "                N, 0..255), or one character\n"
    "  --format F    svg (default), html, ansi (24-bit colour escapes) or text\n"
    "  -o OUT        write the picture to OUT\n"
    "Exit status: 0 success, 1 bad input (a scheme that is not 1326 bytes, a\n"
    "catalogue the editor cannot load, keys that end the editor) or a failed\n"
    "write, 2 bad usage (an unknown option, format or key name).\n";

struct ShowArguments {
    std::string scheme, catalogue, output;
    std::string keys;  // console bytes
    PictureFormat format = PictureFormat::Svg;
};

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "hkftool show: %s\n", EscapedText(message).c_str());
    return status;
}

// The catalogue beside the program (a build tree), else the one installed
// with it (under whatever prefix), else the configured bundled one.
std::string DefaultCatalogue() {
    std::error_code failed;
#ifdef _WIN32
    std::filesystem::path self = ProgramFile();
    if (self.empty()) return BundledCatalogue();
#else
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return BundledCatalogue();
#endif
    for (const std::filesystem::path& candidate :
         {self.parent_path() / "palox.tex", self.parent_path() / HKF_DATA_FROM_BIN / "palox.tex"})
        if (std::filesystem::is_regular_file(candidate, failed)) return candidate.lexically_normal().string();
    return BundledCatalogue();
}

// -1 when the arguments are fine, else the exit status (help printed, or
// a one-line error given).
int ParseShowArguments(int argc, char** argv, ShowArguments* arguments) {
    CommandLine line;
    int usage =
        ReadCommandLine(argc, argv,
                        {"show",
                         {{"--texts", "a value"}, {"--keys", "a value"}, {"--format", "a value"}, {"-o", "a value"}},
                         1,
                         "expected one SCHEME.hkf",
                         ShowUsage,
                         1},
                        &line);
    if (usage >= 0) return usage;
    arguments->scheme = line.operands[0];
    std::string error;
    for (const auto& [option, value] : line.options) {
        if (option == "--texts")
            arguments->catalogue = value;
        else if (option == "-o")
            arguments->output = value;
        else if (option == "--keys" && !ParseKeyNames(value, &arguments->keys, &error))
            return Fail(error, 2);
        else if (option == "--format" && !ParsePictureFormat(value, &arguments->format))
            return Fail("unknown format '" + value + "' (svg, html, ansi or text)", 2);
    }
    if (arguments->catalogue.empty()) arguments->catalogue = DefaultCatalogue();
    return -1;
}

// Both files whole, or a one-line error in the editor's words.
bool ReadShowInput(const ShowArguments& arguments, ShowInput* input, std::string* error) {
    input->schemeName = arguments.scheme;
    input->catalogueName = arguments.catalogue;
    input->keys = arguments.keys;
    std::string readError;
    if (!ReadInput(arguments.catalogue, CatalogueInputLimit, &input->catalogue, &readError)) {
        // "cannot read PATH: reason" as the editor says it for its code 0001.
        std::string reason = readError.substr(readError.rfind(": ") + 2);
        *error = InputName(arguments.catalogue) + ": " + CatalogueErrorText(1) + ": " + reason + " (code 0001)";
        return false;
    }
    if (!ReadInput(arguments.scheme, 1 << 20, &input->scheme, error)) return false;
    if (input->scheme.size() != size_t(SchemeFileSize)) {
        *error = InputName(arguments.scheme) + " is " + std::to_string(input->scheme.size()) +
                 " bytes long; a scheme file has " + std::to_string(SchemeFileSize);
        return false;
    }
    return true;
}

}  // namespace

int ShowCommand(int argc, char** argv) {
    ShowArguments arguments;
    int usage = ParseShowArguments(argc, argv, &arguments);
    if (usage >= 0) return usage;
    ShowInput input;
    std::string error;
    if (!ReadShowInput(arguments, &input, &error)) return Fail(error, 1);
    uint8_t video[4000];
    if (!ShowScreen(input, video, &error)) return Fail(error, 1);
    std::string picture = RenderPicture(video, arguments.format);
    if (arguments.output.empty() || arguments.output == "-") {
        std::fwrite(picture.data(), 1, picture.size(), stdout);
        return CloseStandardOutput() ? 0 : 1;
    }
    if (!WriteOutput(arguments.output, picture, &error)) return Fail(error, 1);
    return 0;
}
