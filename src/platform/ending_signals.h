// The signals whose default action ends the program. The terminal machine
// gives the terminal back on each of them; a save holds off those that come
// from outside until its file is whole again.
#pragma once

#include <csignal>

inline constexpr int FatalSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,
                                       SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSEGV, SIGBUS,
                                       SIGFPE,  SIGILL,    SIGTRAP, SIGSYS,  SIGABRT};

// Those raised by a fault of the program itself: blocking them would only
// let the kernel end the program without its handler.
inline constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
