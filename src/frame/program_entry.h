// Program entry: command line, start-up and shut-down.
#pragma once

extern bool KeepScreen;

// Start-up, the main menu bar, shut-down. Ends the program with exit code 0.
[[noreturn]] void RunProgram(int argc, char** argv);
// The command line into CatalogueFileName, SchemeFileName and KeepScreen.
void ReadCommandLine(int argc, char** argv);
// Files made under DOS arrive in any case (PALOX.TEX, Palox.Tex). Each of
// CatalogueFileName and SchemeFileName that names no file as it stands
// becomes the one entry of its directory that matches it ignoring ASCII
// case; with none, or several, it stays as formed. The scheme is then also
// saved under the name it was loaded from.
void MatchNamesToFiles();
