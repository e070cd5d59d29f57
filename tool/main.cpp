// hkftool: builds and inspects text catalogues and scheme files.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/windows/utf8_arguments.h"
#include "platform/windows/utf8_console.h"
#endif

#include "commands.h"
#include "standard_output.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    UseUtf8Arguments(&argc, &argv);
    UseUtf8ConsoleOutput();
    // The output byte for byte as on Linux: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    CloseStandardOutputAtExit();
    return RunHkftool(argc, argv);
}
