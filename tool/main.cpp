// hkftool: builds and inspects text catalogues and scheme files.
#include "commands.h"
#include "host_files.h"
#include "standard_output.h"

int main(int argc, char** argv) {
    StartHostProgram(&argc, &argv);
    CloseStandardOutputAtExit();
    return RunHkftool(argc, argv);
}
