// The Win32 calls by which a save puts its file in place, in one table so
// that a test can make each of them fail as Windows may.
#pragma once

#include "platform/windows/windows_include.h"

struct SaveCalls {
    decltype(&::ReplaceFileW) replaceFile;
    decltype(&::MoveFileExW) moveFile;
    decltype(&::Sleep) pause;  // between the tries of a call that another program blocks
};

// The calls every save makes: the system's own unless a test changed them.
extern SaveCalls WindowsSaveCalls;

// How often, and how far apart, a call that failed with a sharing, lock or
// access violation is tried: about a second in all.
constexpr int SaveTries = 20;
constexpr DWORD SaveTryPause = 50;
