// Default services for saving over a file: which file a name designates,
// temporary files and recovery copies beside it, putting the new contents
// in its place, whether a name is still the file open under a handle, and
// what tells one state of a file from another.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/posix/regular_files.h"

namespace {

constexpr int MostLinks = 40;  // links followed in a row, as the kernel allows
const std::string TempMark = ".hkf-";
constexpr size_t TempRandom = 6;  // the XXXXXX that mkostemp fills in

// The directory part of a path with its slash ("" for a bare name), and
// the rest.
std::string DirectoryPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) { return path.substr(DirectoryPart(path).size()); }

// Takes the first part of a path, up to its first slash, off the path.
std::string FirstPart(std::string* path) {
    size_t slash = path->find('/');
    std::string part = path->substr(0, slash);
    path->erase(0, slash == std::string::npos ? path->size() : slash + 1);
    return part;
}

// ".NAME.hkf-" for the file path; NAME is cut, never inside a UTF-8
// sequence, so that the prefix and the random part fit NAME_MAX.
std::string TempPrefix(const std::string& path) {
    std::string name = NamePart(path);
    const size_t room = NAME_MAX - 1 - TempMark.size() - TempRandom;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (uint8_t(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return "." + name + TempMark;
}

bool ReadLink(const std::string& path, size_t size, std::string* to) {
    std::string buffer(size + 1, '\0');
    ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // A link that changed since lstat and no longer fits is refused.
    if (got < 0 || size_t(got) > size) return false;
    buffer.resize(size_t(got));
    *to = buffer;
    return true;
}

// Whether name itself is the regular file open as handle; a temporary
// file may lose its name to a sweep of leftovers before it is locked.
bool SameRegularFile(int handle, const char* name) {
    struct stat opened {
    }, named{};
    return ::fstat(handle, &opened) == 0 && ::lstat(name, &named) == 0 && S_ISREG(named.st_mode) &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool Lock(int handle, int how) {
    int result;
    do result = ::flock(handle, how);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Calls use for every temporary file of earlier saves of path, each open
// read-only as handle; the directory part comes first in its name.
template <typename Use>
void ForEachTempFile(const std::string& path, Use use) {
    const std::string directory = DirectoryPart(path);
    const std::string prefix = TempPrefix(path);
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + TempRandom || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string temp = directory + name;
        int handle = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (handle < 0) continue;
        struct stat st {};
        if (::fstat(handle, &st) == 0 && S_ISREG(st.st_mode)) use(handle, st, temp);
        ::close(handle);
    }
    ::closedir(listing);
}

// Whether the open file whole starts with every byte of the open part.
bool StartsWith(int whole, int part) {
    struct stat a {
    }, b{};
    if (::fstat(whole, &a) != 0 || ::fstat(part, &b) != 0 || a.st_size < b.st_size) return false;
    char bufferA[4096], bufferB[4096];
    for (off_t at = 0; at < b.st_size;) {
        ssize_t gotB = ::pread(part, bufferB, sizeof bufferB, at);
        ssize_t gotA = gotB > 0 ? ::pread(whole, bufferA, size_t(gotB), at) : -1;
        if (gotB <= 0 || gotA != gotB || std::memcmp(bufferA, bufferB, size_t(gotB)) != 0) return false;
        at += gotB;
    }
    return true;
}

// Whether the leftover open as handle may go: only once the file at path
// (links followed) holds every byte of it, so that nothing is lost with it.
bool HeldInFile(int handle, const std::string& path) {
    int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    bool held = StartsWith(file, handle);
    ::close(file);
    return held;
}

// In a sticky directory that everyone may write (/tmp), anyone may plant a
// link: one is followed only when it belongs to the user running the
// program or to the directory's owner, the rule of the kernel's protected
// links.
bool MayFollowLink(const std::string& link, const struct stat& linkStatus) {
    const std::string directory = DirectoryPart(link);
    struct stat st {};
    if (::stat(directory.empty() ? "." : directory.c_str(), &st) != 0) return false;
    if (!(st.st_mode & S_ISVTX) || !(st.st_mode & S_IWOTH)) return true;
    if (linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == st.st_uid) return true;
    errno = EACCES;
    return false;
}

bool Later(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Gives the new file the owner, group and mode of the file it replaces; a
// process that may not give the owner keeps the group if it can. A new
// name gets the mode an ordinary creation would give it.
bool TakeOwnerAndMode(int handle, const char* beside) {
    struct stat old {};
    if (::stat(beside, &old) != 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(handle, 0666 & ~mask) == 0;
    }
    if (::fchown(handle, old.st_uid, old.st_gid) != 0 && ::fchown(handle, uid_t(-1), old.st_gid) != 0)
        errno = 0;  // neither may be kept: the file stays the process's own
    return ::fchmod(handle, old.st_mode & 07777) == 0;
}

}  // namespace

int Machine::SameFile(int handle, const char* name) { return SameRegularFile(handle, name) ? 1 : 0; }

int Machine::FindSaveTarget(const char* name, std::string* target) {
    std::string rest = name;
    if (NamePart(rest).empty()) {
        errno = EISDIR;
        return SaveRefused;
    }
    // Every link on the way is followed here, under the rule for links in
    // shared directories; what is walked so far holds none.
    std::string walked = rest[0] == '/' ? "/" : "";
    for (int links = 0;;) {
        size_t start = rest.find_first_not_of('/');
        if (start == std::string::npos) {
            errno = EISDIR;  // it ends in a directory
            return SaveRefused;
        }
        rest.erase(0, start);
        const std::string part = FirstPart(&rest);
        const bool last = rest.find_first_not_of('/') == std::string::npos;
        const std::string path = walked + part;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT || !last) return SaveRefused;
            *target = path;
            return SaveAsNewFile;
        }
        if (S_ISLNK(st.st_mode)) {
            std::string to;
            if (++links > MostLinks) {
                errno = ELOOP;
                return SaveRefused;
            }
            if (!MayFollowLink(path, st)) return SaveRefused;
            if (!ReadLink(path, size_t(st.st_size ? st.st_size : PATH_MAX), &to)) return SaveRefused;
            if (!to.empty() && to[0] == '/') walked = "/";
            rest = last ? to : to + "/" + rest;
            continue;
        }
        if (!last) {
            if (!S_ISDIR(st.st_mode)) {
                errno = ENOTDIR;
                return SaveRefused;
            }
            walked = path + "/";
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            RefuseNotRegular(st.st_mode);
            return SaveRefused;
        }
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return SaveRefused;
        *target = path;
        return st.st_nlink > 1 ? SaveInPlace : SaveByRename;
    }
}

void Machine::RemoveLeftovers(const char* beside) {
    const std::string path = beside;
    ForEachTempFile(path, [&](int handle, const struct stat& st, const std::string& leftover) {
        // An empty one (killed before its first write) holds nothing to recover.
        if (Lock(handle, LOCK_EX | LOCK_NB) && SameRegularFile(handle, leftover.c_str()) &&
            (st.st_size == 0 || HeldInFile(handle, path)))
            ::unlink(leftover.c_str());
    });
}

int Machine::CreateTempFile(const char* beside, std::string* tempName) {
    RemoveLeftovers(beside);
    const std::string prefix = DirectoryPart(beside) + TempPrefix(beside);
    for (int tries = 0; tries < 4; ++tries) {
        std::string name = prefix + std::string(TempRandom, 'X');
        int handle = ::mkostemp(name.data(), O_CLOEXEC);
        if (handle < 0) return -1;
        // The lock marks a save in progress; it goes when the handle closes.
        if (Lock(handle, LOCK_EX) && SameRegularFile(handle, name.c_str())) {
            if (TakeOwnerAndMode(handle, beside)) {
                *tempName = name;
                return handle;
            }
            ::unlink(name.c_str());
            ::close(handle);
            return -1;
        }
        ::close(handle);
    }
    return -1;
}

int Machine::OpenForRewrite(const char* name) { return OpenRegularFile(name, O_WRONLY | O_NOFOLLOW); }

int Machine::CutFile(int handle, uint32_t length) {
    int result;
    do result = ::ftruncate(handle, off_t(length));
    while (result != 0 && errno == EINTR);
    return result == 0 ? 1 : 0;
}

int Machine::ReplaceFile(int*, const char* from, const char* to, std::string*) {
    if (::rename(from, to) != 0) return 0;
    // The rename itself reaches the disk with the directory; the file is
    // replaced either way.
    CommitDirectory(to);
    // What killed saves left that the new file holds is now only its twin.
    RemoveLeftovers(to);
    return 1;
}

int Machine::CommitDirectory(const char* name) {
    std::string directory = DirectoryPart(name);
    int handle = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return 0;
    int committed = ::fsync(handle) == 0 ? 1 : 0;
    ::close(handle);
    return committed;
}

int Machine::FindRecoveryCopy(const char* name, std::string* copy) {
    std::string target;
    struct stat file {};
    if (FindSaveTarget(name, &target) == SaveRefused || ::stat(target.c_str(), &file) != 0) return 0;
    struct timespec newest {};
    copy->clear();
    ForEachTempFile(target, [&](int handle, const struct stat& st, const std::string& temp) {
        // A save at work holds its file locked; its copy is no leftover.
        if (st.st_size <= file.st_size || !Lock(handle, LOCK_SH | LOCK_NB)) return;
        if (copy->empty() || Later(st.st_mtim, newest)) {
            *copy = temp;
            newest = st.st_mtim;
        }
    });
    return copy->empty() ? 0 : 1;
}

int Machine::IdentifyFile(const char* name, FileIdentity* identity) {
    *identity = FileIdentity{};
    struct stat st {};
    if (::stat(name, &st) != 0) return errno == ENOENT ? 1 : 0;
    identity->exists = true;
    identity->device = uint64_t(st.st_dev);
    identity->inode = uint64_t(st.st_ino);
    identity->size = uint64_t(st.st_size);
    identity->modifiedSeconds = int64_t(st.st_mtim.tv_sec);
    identity->modifiedNanoseconds = int64_t(st.st_mtim.tv_nsec);
    return 1;
}
