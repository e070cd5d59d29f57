// The host system's side of the tool's files: the Windows build.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "host_files.h"
#include "platform/utf8_paths.h"
#include "platform/windows/utf8_arguments.h"
#include "platform/windows/utf8_console.h"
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

std::wstring RandomPart() {
    static std::mt19937 random{std::random_device{}() ^ GetCurrentProcessId() ^ GetTickCount()};
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring part;
    for (int i = 0; i < 6; ++i) part += letters[random() % (std::size(letters) - 1)];
    return part;
}

}  // namespace

void StartHostProgram(int* argc, char*** argv) {
    UseUtf8Arguments(argc, argv);
    UseUtf8ConsoleOutput();
    // The output byte for byte as on Linux: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::filesystem::path ProgramPath() { return std::filesystem::path(ProgramFile()); }

std::string BundledDataDir() { return Utf8FromPath(ProgramPath().parent_path()); }

// In the user's own directory for temporary files, whose access it
// inherits; the name is new.
bool MakeScratchDirectory(std::filesystem::path* made, std::string* error) {
    std::error_code failed;
    std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    if (failed) base = "/tmp";
    for (int tries = 0; tries < 16; ++tries) {
        std::filesystem::path name = base / (L"hkftool-show-" + RandomPart());
        if (CreateDirectoryW(name.c_str(), nullptr)) {
            *made = name;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    NoteLastFileError();
    *error = "cannot make a scratch directory in " + Utf8FromPath(base) + ": " + FileErrorWords();
    return false;
}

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
    if (std::filesystem::status(PathFromUtf8(path), ignored).type() == std::filesystem::file_type::directory)
        reason = std::strerror(EISDIR);
    return reason;
}
