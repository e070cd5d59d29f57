// The program's global state, every layer's, back at its start values.
#pragma once

// Run at the start of every test, once the scripted machine is installed
// and before anything opens a file: the drawing state (no DrawTarget yet),
// pending key, mouse and insert mode, open element and item, scheme, element
// names and layout defaults, file names, the keep-screen flag, an unloaded
// catalogue and no screen copies on file. The working copy needs nothing:
// its scope gives it back on every way out.
void ResetProgramState();
