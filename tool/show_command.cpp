// hkftool show: a picture of any screen of the editor, drawn by the
// editor's own code on the scripted machine.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bundled_files.h"
#include "catalogue/text_catalogue.h"
#include "command_line.h"
#include "commands.h"
#include "scheme/colour_scheme.h"
#include "show_all.h"
#include "show_keys.h"
#include "show_render.h"
#include "show_run.h"
#include "show_screens.h"
#include "standard_output.h"
#include "tool_files.h"

namespace {

struct ShowArguments {
    std::string scheme, catalogue, output;
    std::string keys;  // console bytes
    PictureFormat format = PictureFormat::Svg;
    bool formatGiven = false;
    std::string all;  // the directory of --all
};

// The catalogue beside the program (a build tree), else the one installed
// with it (under whatever prefix), else the configured bundled one.
std::string DefaultCatalogue() {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return BundledCatalogue();
    for (const std::filesystem::path& candidate :
         {self.parent_path() / "palox.tex", self.parent_path() / HKF_DATA_FROM_BIN / "palox.tex"})
        if (std::filesystem::is_regular_file(candidate, failed)) return candidate.lexically_normal().string();
    return BundledCatalogue();
}

// -1 when the option values are fine, else 2 after a one-line error.
int ReadShowArguments(const CommandLine& line, ShowArguments* arguments) {
    arguments->scheme = line.operands[0];
    std::string error, screenKeys, typed;
    for (const auto& [option, value] : line.options) {
        if (option == "--screen" && !ShowScreenKeys(value, &screenKeys))
            return BadUsage(line.command, "unknown screen '" + value + "' (" + ShowScreenList() + ")");
        if (option == "--all") arguments->all = value;
        if (option == "--format") arguments->formatGiven = true;
        if (option == "--texts")
            arguments->catalogue = value;
        else if (option == "-o")
            arguments->output = value;
        else if (option == "--keys")
            typed = value;
        else if (option == "--format" && !ParsePictureFormat(value, &arguments->format))
            return line.Fail("unknown format '" + value + "' (svg, html, ansi or text)", 2);
    }
    if (!arguments->all.empty() && (line.Has("--keys") || line.Has("--screen") || line.Has("-o")))
        return BadUsage(line.command, "--all draws every screen: it takes no --keys, --screen or -o");
    // The screen's keys first, then the ones typed on it.
    if (!ParseKeyNames(screenKeys + " " + typed, &arguments->keys, &error)) return line.Fail(error, 2);
    // A picture for a terminal, when it goes to one.
    if (!arguments->formatGiven && arguments->all.empty() && (arguments->output.empty() || arguments->output == "-") &&
        ::isatty(STDOUT_FILENO))
        arguments->format = PictureFormat::Ansi;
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
    return ReadSchemeFile(arguments.scheme, &input->scheme, error);
}

}  // namespace

int RunShow(const CommandLine& line) {
    ShowArguments arguments;
    if (int failed = ReadShowArguments(line, &arguments); failed >= 0) return failed;
    ShowInput input;
    std::string error;
    if (!ReadShowInput(arguments, &input, &error)) return line.Fail(error);
    if (!arguments.all.empty()) return DrawAllScreens(line, input, arguments.format, arguments.all);
    uint8_t video[4000];
    if (!ShowScreen(input, video, &error)) return line.Fail(error);
    std::string picture = RenderPicture(video, arguments.format);
    if (arguments.output.empty() || arguments.output == "-") {
        std::fwrite(picture.data(), 1, picture.size(), stdout);
        return CloseStandardOutput() ? 0 : 1;
    }
    if (!WriteOutput(arguments.output, picture, &error)) return line.Fail(error);
    return 0;
}
