// Default file services on the host's files, shared by the machines.
#include "platform/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine_internal.h"
#include "platform/posix/regular_files.h"
#include "platform/write_all.h"

// O_NOCTTY everywhere: a terminal device given as a file name must never
// become the controlling terminal of a program that has none.
int Machine::CreateFile(const char* name) {
    return ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
}

int Machine::CreateNewFile(const char* name) {
    return ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

namespace {

// The words for the last refusal of a file that is not a regular one,
// which no errno names.
const char* NotRegularWords = nullptr;

// The words are string literals, so NotRegularWords can keep the pointer.
const char* TypeWords(mode_t mode) {
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(mode)) return "not a regular file (a character device)";
    if (S_ISBLK(mode)) return "not a regular file (a block device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}

}  // namespace

// EISDIR already names a directory, so the words are cleared for it; any other type gets ENODEV,
// the value on which FileErrorText looks at the words.
void RefuseNotRegular(mode_t mode) {
    NotRegularWords = S_ISDIR(mode) ? nullptr : TypeWords(mode);
    errno = S_ISDIR(mode) ? EISDIR : ENODEV;
}

// The type is checked on the open descriptor, not on the name, so the file examined is the one
// returned even if the name is replaced meanwhile.
int OpenRegularFile(const char* name, int flags) {
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    int handle = ::open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        NotRegularWords = nullptr;  // the system's own reason
        return -1;
    }
    struct stat st {};
    bool looked = ::fstat(handle, &st) == 0;
    // Clearing the flags ends O_NONBLOCK, which only the opening needed.
    if (looked && S_ISREG(st.st_mode) && ::fcntl(handle, F_SETFL, 0) == 0) return handle;
    // close may change errno, so the reason is carried across it; a wrong file type then sets its
    // own.
    int error = errno;
    ::close(handle);
    errno = error;
    if (looked && !S_ISREG(st.st_mode)) RefuseNotRegular(st.st_mode);
    return -1;
}

int Machine::OpenFile(const char* name) { return OpenRegularFile(name, O_RDONLY); }

// Short reads are repeated until count bytes or the end of the file: asked for 100, reads of 60
// and then 0 give 60. An error after some bytes returns those bytes; -1 means that none came.
long Machine::ReadFile(int handle, void* buffer, uint32_t count) {
    uint32_t done = 0;
    char* data = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(handle, data + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done ? long(done) : -1;
        if (n == 0) break;
        done += uint32_t(n);
    }
    return long(done);
}

long Machine::WriteFile(int handle, const void* buffer, uint32_t count) {
    return WriteAll(handle, static_cast<const char*>(buffer), count);
}

long Machine::SeekFile(int handle, int32_t offset, int origin) {
    // Origin 0 counts from the start, any other value from the current position.
    off_t at = ::lseek(handle, offset, origin == 0 ? SEEK_SET : SEEK_CUR);
    return at < 0 ? -1 : long(at);
}

int Machine::CommitFile(int handle) { return ::fsync(handle) == 0 ? 1 : 0; }

void Machine::CloseFile(int handle) {
    // A failed open's -1 may be passed here and is ignored.
    if (handle >= 0) ::close(handle);
}

void Machine::DeleteFile(const char* name) { ::unlink(name); }

int Machine::FindFileIgnoringCase(const char* name, std::string* found) {
    const char* slash = std::strrchr(name, '/');
    std::string directory = slash ? std::string(name, size_t(slash - name) + 1) : std::string();
    const char* last = slash ? slash + 1 : name;
    // A name ending in a slash has no last part to match; found stays untouched, as it does when
    // the directory cannot be opened.
    if (!*last) return 0;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return 0;
    int matches = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!SameIgnoringCase(entry->d_name, last)) continue;
        if (++matches == 1) *found = directory + entry->d_name;
    }
    ::closedir(listing);
    // Only a single match is an answer: with README and readme both there, the result is 2 and the
    // name stored for the first is cleared.
    if (matches != 1) found->clear();
    return matches;
}

const char* Machine::FileErrorText() {
    return errno == ENODEV && NotRegularWords ? NotRegularWords : std::strerror(errno);
}
