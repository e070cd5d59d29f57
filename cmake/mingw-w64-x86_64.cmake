# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HKF_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HKF_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HKF_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HKF_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${HKF_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Nothing of ours as a DLL: the runtime and the C++ library go into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Programs built here run under Wine, for the tests.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
