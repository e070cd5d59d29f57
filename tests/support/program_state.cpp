#include "support/program_state.h"

#include <cstdint>
#include <cstring>

#include "catalogue/text_catalogue.h"
#include "colour/live_preview.h"
#include "frame/program_entry.h"
#include "input/event_reader.h"
#include "input/field_editor.h"
#include "input/key_codes.h"
#include "scheme/colour_scheme.h"
#include "scheme/element_names.h"
#include "scheme/layout_block.h"
#include "screen/screen_model.h"
#include "screen/screen_save.h"

namespace {

void ResetDrawingState() {
    DrawTarget = nullptr;
    WritePosition = nullptr;
    CurrentAttribute = 0x07;
    NormalColour = 0x07;
    HighlightColour = 0x0F;
    AccentColour = 0x70;
    BottomLineColour = 0x0F;
    TitleLineColour = 0x70;
    ColourDisplay = 1;
}

void ResetScheme() {
    Scheme = ColourScheme{};
    SchemeFileName = "palox.hkf";
    std::memset(ElementNames, 0, sizeof ElementNames);
    const uint8_t statementColours[10] = {0x70, 0x07, 0x0F, 0x07, 0x0F, 0x70, 0x07, 0x07, 0x70, 0x07};
    std::memcpy(StatementColours, statementColours, sizeof StatementColours);
    LayoutColumnWidth = 8;
}

// The screen copies on file that an earlier test (or an earlier run in
// this one) left: restoring each slot closes its handle and forgets it,
// and takes away its file if it is still in this directory.
void ForgetScreenCopies() {
    static const char* const slots[] = {
        ExitDialogSlot,    ColourTableSlot, ThreeColourSlot,   ModuleSlot, ModuleDetailSlot,
        StatementListSlot, LadderSlot,      SequenceChartSlot, OnlineSlot, OnlineDetailSlot,
        DesktopFrameSlot,  KeyLineSlot,     SettingsSlot,
    };
    ScreenImage scratch;
    DrawTarget = &scratch;
    for (const char* slot : slots) RestoreScreenFromFile(slot);
    DrawTarget = nullptr;
}

}  // namespace

void ResetProgramState() {
    UnloadTextCatalogue();
    CatalogueFileName = "palox.tex";
    ForgetScreenCopies();
    ResetDrawingState();
    PendingKey = 0;
    MousePresent = 0;
    InsertMode = 0;
    CurrentElement = -1;
    CurrentItem = 0;
    ResetScheme();
    KeepScreen = false;
}
