// Default file services on the host's files, shared by the machines:
// the Windows build. Handles are C runtime descriptors over Win32 handles
// opened with full sharing, so that a file may be renamed or removed while
// open, as on Linux.
#include "platform/machine.h"

#include <io.h>

#include <cstdio>
#include <cstring>

#include "platform/machine_internal.h"
#include "platform/windows/windows_files.h"

namespace {

// Another program may hold a file for a moment (an indexer, a virus
// scanner, a cloud client fetching it): a sharing or lock violation is
// tried again for about a second before it counts.
constexpr int BusyTries = 20;
constexpr DWORD BusyPause = 50;  // milliseconds

bool Busy(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// A regular file only; anything else is closed again.
int RegularDescriptor(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return -1;
    if (!IsRegularFile(handle)) {
        NoteFileError(GetFileType(handle) == FILE_TYPE_DISK ? ERROR_DIRECTORY : ERROR_BAD_DEVICE);
        CloseHandle(handle);
        return -1;
    }
    return DescriptorOf(handle);
}

}  // namespace

int Machine::CreateFile(const char* name) { return RegularDescriptor(OpenShared(name, GENERIC_WRITE, CREATE_ALWAYS)); }

int Machine::CreateNewFile(const char* name) {
    return RegularDescriptor(OpenShared(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
}

int Machine::OpenFile(const char* name) {
    HANDLE handle = OpenShared(name, GENERIC_READ, OPEN_EXISTING);
    for (int tries = 1; handle == INVALID_HANDLE_VALUE && Busy(LastFileError()) && tries < BusyTries; ++tries) {
        Sleep(BusyPause);
        handle = OpenShared(name, GENERIC_READ, OPEN_EXISTING);
    }
    // A directory is refused as one, not as a file that may not be read.
    if (handle == INVALID_HANDLE_VALUE && LastFileError() == ERROR_ACCESS_DENIED) {
        DWORD attributes = GetFileAttributesW(WideName(name).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            NoteFileError(ERROR_DIRECTORY);
    }
    return RegularDescriptor(handle);
}

long Machine::ReadFile(int handle, void* buffer, uint32_t count) {
    uint32_t done = 0;
    char* data = static_cast<char*>(buffer);
    for (int tries = 1; done < count;) {
        DWORD got = 0;
        if (!::ReadFile(HandleOf(handle), data + done, count - done, &got, nullptr)) {
            DWORD error = GetLastError();
            if (Busy(error) && tries++ < BusyTries) {
                Sleep(BusyPause);
                continue;
            }
            NoteFileError(error);
            return done ? long(done) : -1;
        }
        if (got == 0) break;
        done += got;
    }
    return long(done);
}

long Machine::WriteFile(int handle, const void* buffer, uint32_t count) {
    uint32_t done = 0;
    const char* data = static_cast<const char*>(buffer);
    while (done < count) {
        DWORD put = 0;
        if (!::WriteFile(HandleOf(handle), data + done, count - done, &put, nullptr)) {
            NoteLastFileError();
            return done ? long(done) : -1;
        }
        if (put == 0) break;
        done += put;
    }
    return long(done);
}

long Machine::SeekFile(int handle, int32_t offset, int origin) {
    LARGE_INTEGER distance{}, at{};
    distance.QuadPart = offset;
    if (!SetFilePointerEx(HandleOf(handle), distance, &at, origin == 0 ? FILE_BEGIN : FILE_CURRENT)) {
        NoteLastFileError();
        return -1;
    }
    return long(at.QuadPart);
}

int Machine::CommitFile(int handle) {
    if (FlushFileBuffers(HandleOf(handle))) return 1;
    NoteLastFileError();
    return 0;
}

void Machine::CloseFile(int handle) {
    if (handle >= 0) _close(handle);
}

void Machine::DeleteFile(const char* name) {
    if (!DeleteFileW(WideName(name).c_str())) NoteLastFileError();
}

int Machine::FindFileIgnoringCase(const char* name, std::string* found) {
    const char* slash = std::strrchr(name, '/');
    if (const char* backslash = std::strrchr(name, '\\'); backslash && (!slash || backslash > slash)) slash = backslash;
    std::string directory = slash ? std::string(name, size_t(slash - name) + 1) : std::string();
    const char* last = slash ? slash + 1 : name;
    if (!*last) return 0;
    WIN32_FIND_DATAW entry{};
    HANDLE listing = FindFirstFileW(WideName((directory + "*").c_str()).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return 0;
    int matches = 0;
    do {
        std::string entryName = Utf8Name(entry.cFileName);
        if (!SameIgnoringCase(entryName.c_str(), last)) continue;
        if (++matches == 1) *found = directory + entryName;
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    if (matches != 1) found->clear();
    return matches;
}

// A rename made with MOVEFILE_WRITE_THROUGH is on disk when it returns;
// Windows gives a directory no flush of its own.
int Machine::CommitDirectory(const char*) { return 1; }

const char* Machine::FileErrorText() { return FileErrorWords(); }
