// hkftool show --all: every screen of the table of pictures, each drawn by
// an editor run of its own.
#pragma once

#include <string>

#include "command_line.h"
#include "show_render.h"
#include "show_run.h"

// The file name ending of a picture format: "svg", "html", "ansi", "txt".
const char* PictureExtension(PictureFormat format);

// Draws each screen of ShowScreens() from input (its keys replaced by the
// screen's) into directory dir, made when missing, as NAME.EXT. The editor
// runs once per process, so each screen is drawn in a process of its own.
// Failures are one line each on standard error; returns the exit status.
int DrawAllScreens(const CommandLine& line, const ShowInput& input, PictureFormat format, const std::string& dir);
