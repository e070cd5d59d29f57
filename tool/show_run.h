// Running the editor itself on the scripted machine, for hkftool show.
#pragma once

#include <cstdint>
#include <string>

struct ShowInput {
    std::string catalogue, catalogueName;  // the catalogue's bytes and its path, for messages
    std::string scheme, schemeName;        // the scheme's bytes and its path
    std::string keys;                      // console bytes (see ParseKeyNames)
};

// Copies catalogue and scheme into a new private directory under the
// temporary directory, starts the editor there on them with saving and
// every other file creation refused, types the keys, and once the editor
// waits for more input copies its video memory into video (VideoMemoryBytes).
// The directory is removed again, and the caller's files are never
// opened. Runs the editor once per process: its state stays as the keys
// left it. On failure returns false with a one-line error: the catalogue
// could not be loaded (its code in words), or the editor ended before the
// keys ran out. Changes the current directory for the run and restores it.
bool ShowScreen(const ShowInput& input, uint8_t* video, std::string* error);
