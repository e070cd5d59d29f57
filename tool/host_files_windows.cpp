// The host system's side of the tool's files: the Windows build.
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host_files.h"
#include "platform/windows/windows_files.h"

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

std::string ReadWholeFile(const std::string& path, bool standardInput, size_t limit, std::string* bytes) {
    std::string reason;
    HANDLE handle = standardInput ? GetStdHandle(STD_INPUT_HANDLE) : OpenRegularFile(path, &reason);
    if (handle == INVALID_HANDLE_VALUE) return standardInput ? "no standard input" : reason;
    reason = ReadAll(handle, limit, bytes);
    if (!standardInput) CloseHandle(handle);
    return reason;
}

void ClearFileError() { NoteFileError(0); }

std::string SaveFailure(const std::string& path) {
    std::string reason = LastFileError() ? FileErrorWords() : "unknown error";
    if (LastFileError() == ERROR_BAD_DEVICE) reason = "not a regular file";
    std::error_code ignored;
    if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::directory)
        reason = std::strerror(EISDIR);
    return reason;
}
