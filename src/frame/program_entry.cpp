// Program entry: start-up in its fixed order, the main menu bar, shut-down.
#include "frame/program_entry.h"

#include "catalogue/text_catalogue.h"
#include "frame/main_menu.h"
#include "input/event_reader.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "scheme/layout_block.h"
#include "screen/screen_model.h"
#include "screen/writers.h"

bool KeepScreen = false;

void ReadCommandLine(int argc, char** argv) {
    CatalogueFileName = argc > 1 ? std::string(argv[1]) + ".TEX" : "palox.tex";
    SchemeFileName = argc > 2 ? std::string(argv[2]) + ".HKF" : "palox.hkf";
    KeepScreen = argc > 3 && argv[3][0] == '@';
}

namespace {

void MatchToFile(std::string& name) {
    std::string found;
    // One match is the name itself when it exists as it stands.
    if (DosFindFileIgnoringCase(name.c_str(), &found) == 1) name = found;
}

}  // namespace

void MatchNamesToFiles() {
    MatchToFile(CatalogueFileName);
    MatchToFile(SchemeFileName);
}

int StartUp(int argc, char** argv) {
    if (!InitVideo()) {
        // Nothing may be drawn without a video buffer.
        DosPrint("hkfedit: an 80-column text display is needed\n");
        DosExit(0);
    }
    ReadCommandLine(argc, argv);
    MatchNamesToFiles();
    LoadTextCatalogue();
    ResetMouse();
    FillElementNames();
    ClearScheme();
    BuildDefaultLayout();
    SetBuiltInGroupBases();
    int loaded = LoadScheme();
    TitleLineColour = ElementColour(1, 0);
    SetBottomLineColour(ElementColour(2, 0));
    return loaded;
}

namespace {

[[noreturn]] void ShutDown() {
    SetUiColours(0x07, 0x0F, 0x70);
    if (!KeepScreen) ClearRows(1, ScreenRows);
    BiosKeepScreenOnExit(KeepScreen);
    DosExit(0);
}

}  // namespace

void RunProgram(int argc, char** argv) {
    StartUp(argc, argv);
    RunMainMenu();
    ShutDown();
}
