// The Win32 API for the Windows build. Its macros CreateFile, DeleteFile
// and ReplaceFile would rename the Machine's services of the same names:
// they go, and the code calls the wide functions by their own names.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#undef CreateFile
#undef DeleteFile
#undef ReplaceFile
