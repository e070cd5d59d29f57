/*
 * Draws one screen in a forked child, so that whatever the drawing changes in memory ends with the
 * child and the parent's state stays as it was.
 */
#include "show_apart.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/text_screen.h"
#include "show_keys.h"
#include "tool_files.h"

namespace {

// In the child: the picture of one screen into its file; the exit status.
int DrawOne(const CommandLine& line, ShowInput input, const ShowScreenName& screen, PictureFormat format,
            const std::string& path) {
    std::string error;
    if (!ParseKeyNames(screen.keys, &input.keys, &error)) return line.Fail(screen.name + ": " + error);
    uint8_t video[VideoMemoryBytes];
    if (!ShowScreen(input, video, &error)) return line.Fail(screen.name + ": " + error);
    if (!WriteOutput(path, RenderPicture(video, format), &error)) return line.Fail(error);
    return 0;
}

}  // namespace

int DrawScreenApart(const CommandLine& line, const ShowInput& input, const ShowScreenName& screen, PictureFormat format,
                    const std::string& path) {
    // Text still buffered at the fork would be copied into the child and written twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return line.Fail("cannot start the editor for " + screen.name);
    if (child == 0) {
        int drawn = DrawOne(line, input, screen, format, path);
        // _exit does not flush stdio, so buffered messages would be lost without this.
        std::fflush(nullptr);
        ::_exit(drawn);
    }
    int result = 0;
    // A failed wait or a child killed by a signal gives 1, as does any nonzero exit status.
    return ::waitpid(child, &result, 0) == child && WIFEXITED(result) && WEXITSTATUS(result) == 0 ? 0 : 1;
}
