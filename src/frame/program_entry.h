// Program entry: command line, start-up and shut-down.
#pragma once

extern bool KeepScreen;

// Start-up, the main menu bar, shut-down. Ends the program with exit code 0.
[[noreturn]] void RunProgram(int argc, char** argv);
// Start-up in its fixed order, leaving the program ready for its main
// menu: the video check (without an 80-column display the program ends
// with a notice), the command line and the file names, the catalogue
// (which ends the program with its code when it cannot be loaded), the
// mouse, the element names, the built-in scheme and then the scheme file
// over it, the title and bottom line colours. LoadScheme's result: 1 when
// the scheme file was read whole.
int StartUp(int argc, char** argv);
// The command line into CatalogueFileName, SchemeFileName and KeepScreen.
void ReadCommandLine(int argc, char** argv);
// Files made under DOS arrive in any case (PALOX.TEX, Palox.Tex). Each of
// CatalogueFileName and SchemeFileName that names no file as it stands
// becomes the one entry of its directory that matches it ignoring ASCII
// case; with none, or several, it stays as formed. The scheme is then also
// saved under the name it was loaded from.
void MatchNamesToFiles();
