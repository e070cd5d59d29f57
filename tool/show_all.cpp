#include "show_all.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "show_keys.h"
#include "show_screens.h"
#include "tool_files.h"

namespace {

// In the child: the picture of one screen into its file; the exit status.
int DrawOne(const CommandLine& line, ShowInput input, const ShowScreenName& screen, PictureFormat format,
            const std::string& path) {
    std::string error;
    if (!ParseKeyNames(screen.keys, &input.keys, &error)) return line.Fail(screen.name + ": " + error);
    uint8_t video[4000];
    if (!ShowScreen(input, video, &error)) return line.Fail(screen.name + ": " + error);
    if (!WriteOutput(path, RenderPicture(video, format), &error)) return line.Fail(error);
    return 0;
}

}  // namespace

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
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    if (failed || !std::filesystem::is_directory(dir, failed))
        return line.Fail("cannot make the directory " + dir + ": " + (failed ? failed.message() : "not a directory"));
    std::fflush(nullptr);
    int status = 0;
    for (const ShowScreenName& screen : ShowScreens()) {
        std::string path = (std::filesystem::path(dir) / (screen.name + "." + PictureExtension(format))).string();
        pid_t child = ::fork();
        if (child < 0) return line.Fail("cannot start the editor for " + screen.name);
        if (child == 0) {
            int drawn = DrawOne(line, input, screen, format, path);
            std::fflush(nullptr);
            ::_exit(drawn);
        }
        int result = 0;
        if (::waitpid(child, &result, 0) != child || !WIFEXITED(result) || WEXITSTATUS(result) != 0) status = 1;
    }
    return status;
}
