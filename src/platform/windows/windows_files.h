// Windows file helpers shared by the default services and hkftool: names
// between UTF-8 and UTF-16, handles opened with every kind of sharing (a
// file open here may still be renamed or removed, as on Linux), the
// identity of an open file, and the last failure in words.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/windows_include.h"

std::wstring WideName(const char* name);
std::string Utf8Name(const wchar_t* name);

// The program's own .exe, or "" when it cannot be told.
std::wstring ProgramFile();

// A file opened by name (read, write or both per access) with share read,
// write and delete; INVALID_HANDLE_VALUE on failure, the reason kept.
// Device names (NUL, COM1.txt, ...) are refused without being opened.
HANDLE OpenShared(const char* name, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL);
// Wraps a handle as a C runtime descriptor (the Machine's file handles);
// the handle is closed when that fails. -1 on failure.
int DescriptorOf(HANDLE handle);
HANDLE HandleOf(int descriptor);

// The open file is a regular file on disk (no directory, device or pipe).
bool IsRegularFile(HANDLE handle);

struct WindowsFileInfo {
    uint64_t volume = 0, index = 0, size = 0, links = 0;
    int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool directory = false;
};
bool FileInfo(HANDLE handle, WindowsFileInfo* info);

// Records why a file service failed: a Win32 error code.
void NoteFileError(DWORD error);
void NoteLastFileError();
DWORD LastFileError();
// The recorded failure in words; the C library's words where a Win32 error
// has a C equivalent (so that messages read as on Linux).
const char* FileErrorWords();
