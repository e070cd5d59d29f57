/*
 * Moves whole inputs and outputs between strings and files, with "-" standing for the standard
 * streams. A scheme passes through ReadInput and then a length check; a command's result passes
 * through WriteOutput and becomes 0 or 1. An empty reason or error string carries meaning here: no
 * failure when reading, a failure already reported when writing.
 */
#include "tool_files.h"

#include <cstdio>

#include "host_files.h"
#include "platform/atomic_write.h"
#include "scheme/colour_scheme.h"
#include "scheme_machine.h"
#include "standard_output.h"

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

bool ReadInput(const std::string& path, size_t limit, std::string* bytes, std::string* error) {
    static bool standardInputRead = false;
    const bool standardInput = path == "-";
    std::string reason = standardInput && standardInputRead ? "it was read for an earlier input"
                                                            : ReadWholeFile(path, standardInput, limit, bytes);
    // Set even when the read failed, so a later "-" is refused without touching the stream or
    // bytes.
    standardInputRead = standardInputRead || standardInput;
    if (reason.empty()) return true;
    *error = "cannot read " + InputName(path) + ": " + reason;
    return false;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::string* error) {
    if (path == "-") {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        error->clear();  // CloseStandardOutput says why
        return CloseStandardOutput();
    }
    UseToolMachine();
    ClearFileError();
    if (WriteFileAtomically(path.c_str(), bytes.data(), uint32_t(bytes.size()))) return true;
    *error = "cannot write " + path + ": " + SaveFailure(path);
    return false;
}

bool ReadSchemeFile(const std::string& path, std::string* bytes, std::string* error, std::string* shortNote) {
    if (!ReadInput(path, SchemeInputLimit, bytes, error)) return false;
    const size_t size = bytes->size();
    if (size == size_t(SchemeFileSize)) return true;
    const std::string length = InputName(path) + " is " + std::to_string(size) + " bytes long";
    // Only a short file can be padded, and only if the caller takes the note: 1000 bytes gain 326
    // zeros to make 1326, while 1327 bytes fail either way.
    if (shortNote && size < size_t(SchemeFileSize)) {
        // The editor reads such a file as far as it goes; what is missing
        // stays as the scheme was before it read, all 0.
        bytes->resize(size_t(SchemeFileSize), '\0');
        *shortNote = length + "; the missing " + std::to_string(SchemeFileSize - int(size)) +
                     " bytes are read as 0, as the editor reads them";
        return true;
    }
    *error = length + "; a scheme file has " + std::to_string(SchemeFileSize);
    return false;
}

int WriteCommandOutput(const CommandLine& line, const std::string& path, const std::string& bytes) {
    std::string error;
    if (WriteOutput(path, bytes, &error)) return 0;
    // An empty error means standard output failed and was reported, so no second message is
    // printed.
    return error.empty() ? 1 : line.Fail(error);
}
