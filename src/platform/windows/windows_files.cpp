#include "platform/windows/windows_files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>

#include "platform/device_names.h"

namespace {

DWORD Recorded = 0;

// The C library's error for the Win32 errors a user meets with files.
int CEquivalent(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_DIRECTORY: return EISDIR;
    case ERROR_BAD_DEVICE: return ENODEV;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return 0;
    }
}

}  // namespace

std::wstring WideName(const char* name) {
    int length = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), length);
    wide.resize(size_t(length - 1));
    return wide;
}

std::string Utf8Name(const wchar_t* name) {
    int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string text(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, -1, text.data(), length, nullptr, nullptr);
    text.resize(size_t(length - 1));
    return text;
}

std::wstring ProgramFile() {
    std::wstring path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0 || length >= path.size()) return std::wstring();
    path.resize(length);
    return path;
}

HANDLE OpenShared(const char* name, DWORD access, DWORD disposition, DWORD flags) {
    if (IsDeviceName(name)) {
        NoteFileError(ERROR_BAD_DEVICE);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = CreateFileW(WideName(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) NoteLastFileError();
    return handle;
}

int DescriptorOf(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return -1;
    int descriptor = _open_osfhandle(intptr_t(handle), _O_BINARY);
    if (descriptor < 0) {
        NoteFileError(ERROR_TOO_MANY_OPEN_FILES);
        CloseHandle(handle);
    }
    return descriptor;
}

HANDLE HandleOf(int descriptor) { return descriptor < 0 ? INVALID_HANDLE_VALUE : HANDLE(_get_osfhandle(descriptor)); }

bool IsRegularFile(HANDLE handle) {
    WindowsFileInfo info;
    return GetFileType(handle) == FILE_TYPE_DISK && FileInfo(handle, &info) && !info.directory;
}

bool FileInfo(HANDLE handle, WindowsFileInfo* info) {
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(handle, &data)) {
        NoteLastFileError();
        return false;
    }
    info->volume = data.dwVolumeSerialNumber;
    info->index = (uint64_t(data.nFileIndexHigh) << 32) | data.nFileIndexLow;
    info->size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    info->links = data.nNumberOfLinks;
    info->directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // 100-nanosecond steps since 1601.
    uint64_t ticks = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    info->modifiedSeconds = int64_t(ticks / 10000000);
    info->modifiedNanoseconds = int64_t(ticks % 10000000) * 100;
    return true;
}

void NoteFileError(DWORD error) { Recorded = error; }
void NoteLastFileError() { Recorded = GetLastError(); }
DWORD LastFileError() { return Recorded; }

const char* FileErrorWords() {
    if (Recorded == ERROR_SHARING_VIOLATION || Recorded == ERROR_LOCK_VIOLATION) return "in use by another program";
    if (int equivalent = CEquivalent(Recorded)) return std::strerror(equivalent);
    static char words[512];
    wchar_t wide[256] = {};
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Recorded, 0, wide, 256,
                        nullptr))
        return "unknown error";
    std::string text = Utf8Name(wide);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    std::strncpy(words, text.c_str(), sizeof words - 1);
    return words;
}
