// Reading the tool's inputs and writing its outputs: the Windows build.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/atomic_write.h"
#include "platform/windows/windows_files.h"
#include "scheme/colour_scheme.h"
#include "scheme_machine.h"
#include "tool_files.h"

namespace {

// Opens path for reading when it is a regular file: device names are
// refused by name, so that none is opened at all, and what opens is looked
// at before it is read. -1 with the reason otherwise.
HANDLE OpenRegularFile(const std::string& path, std::string* reason) {
    DWORD attributes = GetFileAttributesW(WideName(path.c_str()).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *reason = std::strerror(EISDIR);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = OpenShared(path.c_str(), GENERIC_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        *reason = LastFileError() == ERROR_BAD_DEVICE ? "not a regular file (a device)" : FileErrorWords();
        return handle;
    }
    if (IsRegularFile(handle)) return handle;
    *reason = "not a regular file";
    CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
}

// Reads handle to its end into bytes; the reason it failed, or "".
std::string ReadAll(HANDLE handle, size_t limit, std::string* bytes) {
    bytes->clear();
    static char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            // The writer of a pipe has closed it: the end of the input.
            if (GetLastError() == ERROR_BROKEN_PIPE) return "";
            NoteLastFileError();
            return FileErrorWords();
        }
        if (got == 0) return "";
        if (bytes->size() + size_t(got) > limit) return "larger than " + std::to_string(limit) + " bytes";
        bytes->append(buffer, size_t(got));
    }
}

}  // namespace

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

bool ReadInput(const std::string& path, size_t limit, std::string* bytes, std::string* error) {
    static bool standardInputRead = false;
    const bool standardInput = path == "-";
    std::string reason;
    HANDLE handle = standardInput ? GetStdHandle(STD_INPUT_HANDLE) : OpenRegularFile(path, &reason);
    if (standardInput && handle == INVALID_HANDLE_VALUE) reason = "no standard input";
    if (standardInput && standardInputRead) {
        handle = INVALID_HANDLE_VALUE;
        reason = "it was read for an earlier input";
    }
    standardInputRead = standardInputRead || standardInput;
    if (handle != INVALID_HANDLE_VALUE) {
        reason = ReadAll(handle, limit, bytes);
        if (!standardInput) CloseHandle(handle);
    }
    if (reason.empty()) return true;
    *error = "cannot read " + InputName(path) + ": " + reason;
    return false;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::string* error) {
    UseToolMachine();
    NoteFileError(0);
    if (WriteFileAtomically(path.c_str(), bytes.data(), uint32_t(bytes.size()))) return true;
    std::string reason = LastFileError() ? FileErrorWords() : "unknown error";
    if (LastFileError() == ERROR_BAD_DEVICE) reason = "not a regular file";
    std::error_code ignored;
    if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::directory)
        reason = std::strerror(EISDIR);
    *error = "cannot write " + path + ": " + reason;
    return false;
}

bool ReadSchemeFile(const std::string& path, std::string* bytes, std::string* error) {
    if (!ReadInput(path, SchemeInputLimit, bytes, error)) return false;
    if (bytes->size() == size_t(SchemeFileSize)) return true;
    *error = InputName(path) + " is " + std::to_string(bytes->size()) + " bytes long; a scheme file has " +
             std::to_string(SchemeFileSize);
    return false;
}
