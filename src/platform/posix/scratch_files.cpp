/*
 * A fixed table lets ordinary code record files that a signal handler can later unlink. Noting
 * publishes a filled slot through its flag, forgetting clears the flag, and removal goes by the
 * file's identity.
 */
#include "platform/scratch_files.h"

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstring>

namespace {

// Plain static storage: a signal handler reads it without locks or
// allocation. An entry counts only while used is set, and is filled
// before that.
struct ScratchFile {
    volatile sig_atomic_t used = 0;
    int handle = -1;
    char name[1024] = {};
};
constexpr int MostScratchFiles = 16;
ScratchFile ScratchFiles[MostScratchFiles];

}  // namespace

bool NoteScratchFile(const char* name, int handle) {
    size_t length = std::strlen(name);
    if (length >= sizeof ScratchFiles[0].name) return false;
    // An earlier entry of the same name goes first, so a name is on record once and its slot is
    // free again.
    ForgetScratchFile(name);
    for (ScratchFile& file : ScratchFiles) {
        if (file.used) continue;
        std::memcpy(file.name, name, length + 1);
        file.handle = handle;
        std::atomic_signal_fence(std::memory_order_release);
        file.used = 1;
        return true;
    }
    return false;
}

void ForgetScratchFile(const char* name) {
    for (ScratchFile& file : ScratchFiles)
        if (file.used && std::strcmp(file.name, name) == 0) file.used = 0;
}

void RemoveScratchFilesNow() {
    for (ScratchFile& file : ScratchFiles) {
        if (!file.used) continue;
        file.used = 0;
        struct stat opened {};
        struct stat named {};
        // The handle gives the noted file and lstat what the name is now, without following a
        // link; device and inode must both agree.
        if (fstat(file.handle, &opened) == 0 && lstat(file.name, &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino)
            unlink(file.name);
    }
}
