// hkftool: builds and inspects text catalogues and scheme files.
#include "commands.h"
#include "standard_output.h"

int main(int argc, char** argv) {
    CloseStandardOutputAtExit();
    return RunHkftool(argc, argv);
}
