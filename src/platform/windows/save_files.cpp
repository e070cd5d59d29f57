// Default services for saving over a file, the Windows build: the same
// rules as on Linux in Windows terms. A temporary file beside the old one
// marks a save at work with a lock on a byte far past any contents; the
// new file, closed, takes the old one's place with ReplaceFileW (which
// keeps its attributes and security; the old file passes through a backup
// name beside it) or, for a new name or when that fails, MoveFileExW. A
// file that another program holds for a moment (an indexer, a virus
// scanner) is tried again for about a second.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/device_names.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/windows/save_calls.h"
#include "platform/windows/windows_files.h"

SaveCalls WindowsSaveCalls = {&::ReplaceFileW, &::MoveFileExW, &::Sleep};

namespace {

const std::string TempMark = ".hkf-";
constexpr size_t TempRandom = 6;
constexpr size_t MostNameLength = 255;  // UTF-16 units on NTFS; UTF-8 bytes here err on the safe side
constexpr DWORD LockLow = 0xFFFFFFFE, LockHigh = 0x7FFFFFFF;
// The old file's name while ReplaceFileW moves it aside: the temporary
// file's name and this, which no sweep of leftovers takes for one of its own.
const std::string BackupMark = "~";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string DirectoryPart(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
    return path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) { return path.substr(DirectoryPart(path).size()); }

std::string TempPrefix(const std::string& path) {
    std::string name = NamePart(path);
    const size_t room = MostNameLength - 1 - TempMark.size() - TempRandom - BackupMark.size();
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (uint8_t(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return "." + name + TempMark;
}

bool Lock(HANDLE handle, bool exclusive, bool wait) {
    OVERLAPPED at{};
    at.Offset = LockLow;
    at.OffsetHigh = LockHigh;
    DWORD how = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(handle, how, 0, 1, 0, &at) != 0;
}

bool Info(const std::string& path, WindowsFileInfo* info) {
    HANDLE handle = OpenShared(path.c_str(), 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool known = FileInfo(handle, info);
    CloseHandle(handle);
    return known;
}

bool SameRegularFile(HANDLE opened, const char* name) {
    WindowsFileInfo a, b;
    HANDLE named = OpenShared(name, 0, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
    if (named == INVALID_HANDLE_VALUE) return false;
    bool same = IsRegularFile(named) && FileInfo(opened, &a) && FileInfo(named, &b) && a.volume == b.volume &&
                a.index == b.index;
    CloseHandle(named);
    return same;
}

// Calls use for every temporary file of earlier saves of path, each open
// for reading as handle.
template <typename Use>
void ForEachTempFile(const std::string& path, Use use) {
    const std::string directory = DirectoryPart(path);
    const std::string prefix = TempPrefix(path);
    WIN32_FIND_DATAW entry{};
    HANDLE listing = FindFirstFileW(WideName((directory + prefix + "*").c_str()).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = Utf8Name(entry.cFileName);
        if (name.size() != prefix.size() + TempRandom || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string temp = directory + name;
        HANDLE handle = OpenShared(temp.c_str(), GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
        if (handle == INVALID_HANDLE_VALUE) continue;
        WindowsFileInfo info;
        if (IsRegularFile(handle) && FileInfo(handle, &info)) use(handle, info, temp);
        CloseHandle(handle);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
}

// Whether the file at path (links followed) holds every byte of the open
// leftover part from its start, so that nothing is lost with the leftover.
bool HeldInFile(HANDLE part, const std::string& path) {
    HANDLE whole = OpenShared(path.c_str(), GENERIC_READ, OPEN_EXISTING);
    if (whole == INVALID_HANDLE_VALUE) return false;
    WindowsFileInfo a, b;
    bool held = FileInfo(whole, &a) && FileInfo(part, &b) && a.size >= b.size;
    LARGE_INTEGER start{};
    SetFilePointerEx(part, start, nullptr, FILE_BEGIN);
    char bufferA[4096], bufferB[4096];
    for (uint64_t at = 0; held && at < b.size;) {
        DWORD gotA = 0, gotB = 0;
        if (!ReadFile(part, bufferB, sizeof bufferB, &gotB, nullptr) || gotB == 0 ||
            !ReadFile(whole, bufferA, gotB, &gotA, nullptr) || gotA != gotB || std::memcmp(bufferA, bufferB, gotB) != 0)
            held = false;
        at += gotB;
    }
    CloseHandle(whole);
    return held;
}

// Whether a failed call may succeed once another program lets the file go.
bool Passing(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Calls attempt (true on success) until it succeeds, fails for good, or
// has failed SaveTries times; the last error stays the call's.
template <typename Attempt>
bool Retried(Attempt attempt) {
    for (int tries = 1;; ++tries) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        if (!Passing(error) || tries == SaveTries) {
            SetLastError(error);
            return false;
        }
        WindowsSaveCalls.pause(SaveTryPause);
        SetLastError(error);
    }
}

bool Moved(const std::wstring& from, const std::wstring& to, DWORD how) {
    return Retried([&] { return WindowsSaveCalls.moveFile(from.c_str(), to.c_str(), how) != 0; });
}

// The old file's contents at the backup name, once the new file is in
// place; a scanner holding it is waited for as for the save itself.
void RemoveBackup(const std::wstring& spare) {
    Retried([&] { return DeleteFileW(spare.c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND; });
}

bool Present(const std::wstring& name) { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

// After every way of putting the new file in place failed: the old file,
// if it went to the backup name, goes back under its own; if that fails
// too, *oldCopy says where it lies.
void PutBackOldFile(const std::string& backup, const std::wstring& target, std::string* oldCopy) {
    const std::wstring spare = WideName(backup.c_str());
    if (!Present(spare)) return;
    if (!Present(target) && Moved(spare, target, MOVEFILE_WRITE_THROUGH)) return;
    *oldCopy = backup;
}

std::string RandomPart() {
    static std::mt19937 random{std::random_device{}() ^ GetCurrentProcessId() ^ GetTickCount()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string part;
    for (size_t i = 0; i < TempRandom; ++i) part += letters[random() % (sizeof letters - 1)];
    return part;
}

}  // namespace

int Machine::SameFile(int handle, const char* name) { return SameRegularFile(HandleOf(handle), name) ? 1 : 0; }

int Machine::FindSaveTarget(const char* name, std::string* target) {
    std::string path = name;
    if (NamePart(path).empty() || IsSeparator(path.back())) {
        NoteFileError(ERROR_DIRECTORY);
        return SaveRefused;
    }
    if (IsDeviceName(name)) {
        NoteFileError(ERROR_BAD_DEVICE);
        return SaveRefused;
    }
    DWORD attributes = GetFileAttributesW(WideName(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        NoteFileError(error);
        if (error != ERROR_FILE_NOT_FOUND) return SaveRefused;
        *target = path;
        return SaveAsNewFile;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        NoteFileError(ERROR_DIRECTORY);
        return SaveRefused;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        NoteFileError(ERROR_ACCESS_DENIED);
        return SaveRefused;
    }
    // A link is followed to the file it names; the file must take writes.
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!Retried([&] { return (handle = OpenShared(name, GENERIC_WRITE, OPEN_EXISTING)) != INVALID_HANDLE_VALUE; }))
        return SaveRefused;
    WindowsFileInfo info;
    bool regular = IsRegularFile(handle) && FileInfo(handle, &info);
    if (regular && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        wchar_t final[MAX_PATH * 4] = {};
        DWORD length = GetFinalPathNameByHandleW(handle, final, DWORD(std::size(final)), FILE_NAME_NORMALIZED);
        if (length > 0 && length < std::size(final)) path = Utf8Name(final);
    }
    CloseHandle(handle);
    if (!regular) {
        NoteFileError(ERROR_BAD_DEVICE);
        return SaveRefused;
    }
    *target = path;
    return info.links > 1 ? SaveInPlace : SaveByRename;
}

void Machine::RemoveLeftovers(const char* beside) {
    const std::string path = beside;
    ForEachTempFile(path, [&](HANDLE handle, const WindowsFileInfo& info, const std::string& leftover) {
        // An empty one (killed before its first write) holds nothing to recover.
        if (Lock(handle, true, false) && (info.size == 0 || HeldInFile(handle, path)))
            DeleteFileW(WideName(leftover.c_str()).c_str());
    });
}

int Machine::CreateTempFile(const char* beside, std::string* tempName) {
    RemoveLeftovers(beside);
    const std::string prefix = DirectoryPart(beside) + TempPrefix(beside);
    for (int tries = 0; tries < 16; ++tries) {
        std::string name = prefix + RandomPart();
        HANDLE handle = OpenShared(name.c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        if (handle == INVALID_HANDLE_VALUE) {
            if (LastFileError() == ERROR_FILE_EXISTS) continue;
            return -1;
        }
        if (Lock(handle, true, true)) {
            *tempName = name;
            return DescriptorOf(handle);
        }
        NoteLastFileError();
        DeleteFileW(WideName(name.c_str()).c_str());
        CloseHandle(handle);
        return -1;
    }
    return -1;
}

int Machine::OpenForRewrite(const char* name) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!Retried([&] {
            return (handle = OpenShared(name, GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT)) !=
                   INVALID_HANDLE_VALUE;
        }))
        return -1;
    if (!IsRegularFile(handle)) {
        NoteFileError(ERROR_BAD_DEVICE);
        CloseHandle(handle);
        return -1;
    }
    return DescriptorOf(handle);
}

int Machine::CutFile(int handle, uint32_t length) {
    LARGE_INTEGER at{};
    at.QuadPart = length;
    HANDLE file = HandleOf(handle);
    LARGE_INTEGER was{}, zero{};
    if (!SetFilePointerEx(file, zero, &was, FILE_CURRENT) || !SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(file)) {
        NoteLastFileError();
        return 0;
    }
    SetFilePointerEx(file, was, nullptr, FILE_BEGIN);
    return 1;
}

int Machine::ReplaceFile(int* handle, const char* from, const char* to, std::string* oldCopy) {
    // ReplaceFileW takes the new file only once nothing holds it open.
    CloseFile(*handle);
    *handle = -1;
    const std::wstring source = WideName(from), destination = WideName(to);
    const std::string backup = from + BackupMark;
    const std::wstring spare = WideName(backup.c_str());
    const bool replacing = Present(destination);
    if (replacing && Retried([&] {
            return WindowsSaveCalls.replaceFile(destination.c_str(), source.c_str(), spare.c_str(),
                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        })) {
        RemoveBackup(spare);
        RemoveLeftovers(to);
        return 1;
    }
    // Whatever ReplaceFileW left (its error 1177: the old file under the
    // backup name), the new file still has its own: a plain rename puts it
    // in place.
    if (Moved(source, destination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (replacing) RemoveBackup(spare);
        RemoveLeftovers(to);
        return 1;
    }
    NoteLastFileError();
    if (replacing) PutBackOldFile(backup, destination, oldCopy);
    return 0;
}

int Machine::FindRecoveryCopy(const char* name, std::string* copy) {
    std::string target;
    WindowsFileInfo file;
    if (FindSaveTarget(name, &target) == SaveRefused || !Info(target, &file)) return 0;
    int64_t newest = 0;
    copy->clear();
    ForEachTempFile(target, [&](HANDLE handle, const WindowsFileInfo& info, const std::string& temp) {
        if (info.size <= file.size || !Lock(handle, false, false)) return;
        int64_t when = info.modifiedSeconds * 1000000000 + info.modifiedNanoseconds;
        if (copy->empty() || when > newest) {
            *copy = temp;
            newest = when;
        }
    });
    return copy->empty() ? 0 : 1;
}

int Machine::IdentifyFile(const char* name, FileIdentity* identity) {
    *identity = FileIdentity{};
    WindowsFileInfo info;
    if (!Info(name, &info)) {
        DWORD error = LastFileError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 1 : 0;
    }
    identity->exists = true;
    identity->device = info.volume;
    identity->inode = info.index;
    identity->size = info.size;
    identity->modifiedSeconds = info.modifiedSeconds;
    identity->modifiedNanoseconds = info.modifiedNanoseconds;
    return 1;
}
