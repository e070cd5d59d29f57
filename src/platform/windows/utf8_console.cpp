#include "platform/windows/utf8_console.h"

#include <cstdlib>

#include "platform/windows/windows_include.h"

namespace {

UINT CodePageBefore = 0;

}  // namespace

void GiveConsoleCodePageBack() {
    if (CodePageBefore) SetConsoleOutputCP(CodePageBefore);
}

void UseUtf8ConsoleOutput() {
    UINT before = GetConsoleOutputCP();
    if (before == 0 || before == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    CodePageBefore = before;
    std::atexit(GiveConsoleCodePageBack);
}
