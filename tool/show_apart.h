// One screen of hkftool show --all, drawn in a process of its own: the
// editor runs once per process.
#pragma once

#include <string>

#include "command_line.h"
#include "show_render.h"
#include "show_run.h"
#include "show_screens.h"

// Draws screen (its keys in place of input's) as a picture in format into
// path. A failure is one line on standard error; 0 when it was drawn.
int DrawScreenApart(const CommandLine& line, const ShowInput& input, const ShowScreenName& screen, PictureFormat format,
                    const std::string& path);
