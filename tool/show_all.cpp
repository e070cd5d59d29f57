/*
 * Prepares the target folder, then hands the screens one by one to DrawScreenApart. A failed
 * screen does not stop the later ones; it only turns the final status to 1.
 */
#include "show_all.h"

#include <filesystem>

#include "platform/utf8_paths.h"
#include "show_apart.h"
#include "show_screens.h"

const char* PictureExtension(PictureFormat format) {
    switch (format) {
    case PictureFormat::Svg: return "svg";
    case PictureFormat::Html: return "html";
    case PictureFormat::Ansi: return "ansi";
    case PictureFormat::Text: break;
    }
    return "txt";
}

int DrawAllScreens(const CommandLine& line, const ShowInput& input, PictureFormat format, const std::string& dir) {
    const std::filesystem::path folder = PathFromUtf8(dir);
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    // is_directory sets failed anew, so "not a directory" appears only when both calls ran without
    // error and the path is something else.
    if (failed || !std::filesystem::is_directory(folder, failed))
        return line.Fail("cannot make the directory " + dir + ": " + (failed ? failed.message() : "not a directory"));
    int status = 0;
    for (const ShowScreenName& screen : ShowScreens()) {
        std::string path = Utf8FromPath(folder / PathFromUtf8(screen.name + "." + PictureExtension(format)));
        if (DrawScreenApart(line, input, screen, format, path) != 0) status = 1;
    }
    return status;
}
