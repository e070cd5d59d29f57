// Scoped guards for the global drawing state: each puts back on leaving its
// scope what it saved on entering it.
#pragma once

#include <cstdint>

#include "screen/screen_model.h"

// CurrentAttribute and WritePosition.
class SavedWriteState {
public:
    SavedWriteState() : attribute(CurrentAttribute), position(WritePosition) {}
    ~SavedWriteState() {
        CurrentAttribute = attribute;
        WritePosition = position;
    }
    SavedWriteState(const SavedWriteState&) = delete;
    SavedWriteState& operator=(const SavedWriteState&) = delete;

private:
    uint8_t attribute;
    ScreenCell* position;
};

// NormalColour, AccentColour and HighlightColour.
class SavedUiColours {
public:
    SavedUiColours() : normal(NormalColour), accent(AccentColour), highlight(HighlightColour) {}
    ~SavedUiColours() {
        NormalColour = normal;
        AccentColour = accent;
        HighlightColour = highlight;
    }
    SavedUiColours(const SavedUiColours&) = delete;
    SavedUiColours& operator=(const SavedUiColours&) = delete;

private:
    uint8_t normal, accent, highlight;
};

// Points DrawTarget at another image for the guard's lifetime; the write
// position is kept for the screen.
class DrawingInto {
public:
    explicit DrawingInto(ScreenImage* image) : screen(DrawTarget) { DrawTarget = image; }
    ~DrawingInto() { DrawTarget = screen; }
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;

private:
    ScreenImage* screen;
    SavedWriteState write;
};
