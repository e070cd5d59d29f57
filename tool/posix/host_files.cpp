#include "host_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/utf8_paths.h"

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

// Why a file of this type is no input, or "" for a regular file or a FIFO.
std::string TypeRefusal(mode_t mode) {
    if (S_ISREG(mode) || S_ISFIFO(mode)) return "";
    if (S_ISDIR(mode)) return Reason(EISDIR);
    if (S_ISCHR(mode)) return "not a regular file (a character device)";
    if (S_ISBLK(mode)) return "not a regular file (a block device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}

// Opens path for reading when it is a regular file or a FIFO: looked at
// first, so that no device is opened at all, then opened without blocking
// (a FIFO waits for a writer otherwise) and looked at again. A FIFO stays
// non-blocking, for ReadFifo. -1 with the reason otherwise.
int OpenInput(const std::string& path, bool* fifo, std::string* reason) {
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
    *fifo = S_ISFIFO(st.st_mode);
    if (reason->empty() && (*fifo || ::fcntl(handle, F_SETFL, 0) == 0)) return handle;
    if (reason->empty()) *reason = Reason(errno);
    ::close(handle);
    return -1;
}

// Reads handle to its end, after what bytes holds; the reason it failed,
// or "".
std::string ReadAll(int handle, size_t limit, std::string* bytes) {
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

// Reads a FIFO opened without blocking. One with a writer (or bytes in
// it) is read to its end, waiting for the writer; one with neither ends
// its first read at once and is refused, so that nothing waits for a
// writer that may never come.
std::string ReadFifo(int handle, size_t limit, std::string* bytes) {
    char buffer[4096];
    ssize_t got;
    do {
        got = ::read(handle, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return "a FIFO with no writer and nothing in it";
    if (got < 0 && errno != EAGAIN) return Reason(errno);
    if (got > 0) bytes->append(buffer, size_t(got));
    if (::fcntl(handle, F_SETFL, 0) != 0) return Reason(errno);
    return ReadAll(handle, limit, bytes);
}

}  // namespace

void StartHostProgram(int*, char***) {}

std::filesystem::path ProgramPath() {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : self;
}

std::string BundledDataDir() { return HKF_DATA_DIR; }

// Mode 0700, a name nobody else can take.
bool MakeScratchDirectory(std::filesystem::path* made, std::string* error) {
    std::error_code failed;
    std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    if (failed) base = "/tmp";
    std::string pattern = Utf8FromPath(base / "hkftool-show-XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        *error = "cannot make a scratch directory in " + Utf8FromPath(base) + ": " + std::strerror(errno);
        return false;
    }
    *made = PathFromUtf8(pattern);
    return true;
}

std::string ReadWholeFile(const std::string& path, bool standardInput, size_t limit, std::string* bytes) {
    bytes->clear();
    if (standardInput) return ReadAll(STDIN_FILENO, limit, bytes);
    std::string reason;
    bool fifo = false;
    int handle = OpenInput(path, &fifo, &reason);
    if (handle < 0) return reason;
    reason = fifo ? ReadFifo(handle, limit, bytes) : ReadAll(handle, limit, bytes);
    ::close(handle);
    return reason;
}

void ClearFileError() { errno = 0; }

std::string SaveFailure(const std::string& path) {
    std::string reason = Reason(errno);
    std::error_code ignored;
    const auto type = std::filesystem::status(PathFromUtf8(path), ignored).type();
    if (type == std::filesystem::file_type::directory) return Reason(EISDIR);
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::none)
        return "not a regular file";
    return reason;
}
