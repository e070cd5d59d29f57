// hkftool scheme new: a scheme to start from, the demo's colours with the
// built-in layout block.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "demo_scheme.h"
#include "platform/utf8_paths.h"
#include "scheme/colour_scheme.h"
#include "scheme_text.h"
#include "standard_output.h"
#include "tool_files.h"

// Builds the whole scheme in memory from DemoSchemeText before it writes anything, so a failed
// build leaves an existing target untouched. The path "-" means standard output, which needs no
// overwrite check.
int RunSchemeNew(const CommandLine& line) {
    const std::string& path = line.operands[0];
    std::error_code ignored;
    // symlink_status looks at the link itself, so a dangling symbolic link also counts as
    // existing.
    if (path != "-" && !line.Has("--force") &&
        std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(path), ignored)))
        return line.Fail(path + " already exists; --force replaces it");
    uint8_t bytes[SchemeFileSize];
    int sourceLine = 0;
    std::string error;
    if (!BuildSchemeText(DemoSchemeText, bytes, &sourceLine, &error))
        return line.Fail("the built-in scheme: line " + std::to_string(sourceLine) + ": " + error);
    if (path == "-") {
        std::fwrite(bytes, 1, SchemeFileSize, stdout);
        return CloseStandardOutput() ? 0 : 1;
    }
    // The explicit length keeps zero bytes, where a plain C string would end.
    if (!WriteOutput(path, std::string(reinterpret_cast<const char*>(bytes), SchemeFileSize), &error))
        return line.Fail(error);
    return 0;
}
