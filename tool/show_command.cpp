// hkftool show: a picture of any screen of the editor, drawn by the
// editor's own code on the scripted machine.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bundled_files.h"
#include "catalogue/text_catalogue.h"
#include "command_line.h"
#include "commands.h"
#include "platform/text_screen.h"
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

// -1 when the option values are fine, else 2 after a one-line error.
int ReadShowArguments(const CommandLine& line, ShowArguments* arguments) {
    arguments->scheme = line.operands[0];
    std::string error, screenKeys, typed;
    for (const auto& [option, value] : line.options) {
        // An empty name would mean the option was not given.
        for (const auto& [named, what] :
             {std::pair{"--all", "a directory"}, {"-o", "a file"}, {"--texts", "a catalogue"}})
            if (option == named && value.empty())
                return BadUsage(line.command, option + " needs " + what + ", not an empty name");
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
    if (arguments->catalogue.empty()) arguments->catalogue = FoundCatalogue();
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
    uint8_t video[VideoMemoryBytes];
    if (!ShowScreen(input, video, &error)) return line.Fail(error);
    return WriteCommandOutput(line, arguments.output.empty() ? "-" : arguments.output,
                              RenderPicture(video, arguments.format));
}
