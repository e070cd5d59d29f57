// Scratch files on record (Windows build). The console control handler
// runs on a thread of its own, where ordinary calls are allowed.
#include "platform/scratch_files.h"

#include <cstring>
#include <mutex>
#include <string>

#include "platform/windows/windows_files.h"

namespace {

struct ScratchFile {
    bool used = false;
    int handle = -1;
    std::string name;
};
constexpr int MostScratchFiles = 16;
ScratchFile ScratchFiles[MostScratchFiles];
std::mutex Record;

}  // namespace

bool NoteScratchFile(const char* name, int handle) {
    ForgetScratchFile(name);
    std::lock_guard<std::mutex> guard(Record);
    for (ScratchFile& file : ScratchFiles) {
        if (file.used) continue;
        file = ScratchFile{true, handle, name};
        return true;
    }
    return false;
}

void ForgetScratchFile(const char* name) {
    std::lock_guard<std::mutex> guard(Record);
    for (ScratchFile& file : ScratchFiles)
        if (file.used && file.name == name) file.used = false;
}

void RemoveScratchFilesNow() {
    std::lock_guard<std::mutex> guard(Record);
    for (ScratchFile& file : ScratchFiles) {
        if (!file.used) continue;
        file.used = false;
        HANDLE named = OpenShared(file.name.c_str(), 0, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
        if (named == INVALID_HANDLE_VALUE) continue;
        WindowsFileInfo a, b;
        bool same =
            FileInfo(HandleOf(file.handle), &a) && FileInfo(named, &b) && a.volume == b.volume && a.index == b.index;
        CloseHandle(named);
        if (same) DeleteFileW(WideName(file.name.c_str()).c_str());
    }
}
