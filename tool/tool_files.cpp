#include "tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "scheme/colour_scheme.h"
#include "scheme_machine.h"
#include "standard_output.h"

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

// Why a file of this type is no input, or "" for a regular file.
std::string TypeRefusal(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return Reason(EISDIR);
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(mode)) return "not a regular file (a character device)";
    if (S_ISBLK(mode)) return "not a regular file (a block device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}

// Opens path for reading when it is a regular file: looked at first, so
// that no device is opened at all, then opened without blocking (a FIFO
// put in its place meanwhile would otherwise wait for a writer) and looked
// at again. -1 with the reason otherwise.
int OpenRegularFile(const std::string& path, std::string* reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        *reason = Reason(errno);
        return -1;
    }
    if (!(*reason = TypeRefusal(st.st_mode)).empty()) return -1;
    int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        *reason = Reason(errno);
        return -1;
    }
    if (::fstat(handle, &st) != 0)
        *reason = Reason(errno);
    else
        *reason = TypeRefusal(st.st_mode);
    if (reason->empty() && ::fcntl(handle, F_SETFL, 0) == 0) return handle;
    if (reason->empty()) *reason = Reason(errno);
    ::close(handle);
    return -1;
}

// Reads handle to its end into bytes; the reason it failed, or "".
std::string ReadAll(int handle, size_t limit, std::string* bytes) {
    bytes->clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(handle, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Reason(errno);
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
    int handle = standardInput ? STDIN_FILENO : OpenRegularFile(path, &reason);
    if (standardInput && standardInputRead) {
        handle = -1;
        reason = "it was read for an earlier input";
    }
    standardInputRead = standardInputRead || standardInput;
    if (handle >= 0) {
        reason = ReadAll(handle, limit, bytes);
        if (!standardInput) ::close(handle);
    }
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
    errno = 0;
    if (WriteFileAtomically(path.c_str(), bytes.data(), uint32_t(bytes.size()))) return true;
    std::string reason = Reason(errno);
    std::error_code ignored;
    const auto type = std::filesystem::status(path, ignored).type();
    if (type == std::filesystem::file_type::directory)
        reason = Reason(EISDIR);
    else if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
             type != std::filesystem::file_type::none)
        reason = "not a regular file";
    *error = "cannot write " + path + ": " + reason;
    return false;
}

bool ReadSchemeFile(const std::string& path, std::string* bytes, std::string* error, std::string* shortNote) {
    if (!ReadInput(path, SchemeInputLimit, bytes, error)) return false;
    const size_t size = bytes->size();
    if (size == size_t(SchemeFileSize)) return true;
    const std::string length = InputName(path) + " is " + std::to_string(size) + " bytes long";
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
    return error.empty() ? 1 : line.Fail(error);
}
