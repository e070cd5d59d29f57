// The programs write UTF-8; a console shows it as such only with code
// page 65001. This sets it for the run and gives the old one back at exit
// (pipes and files get the same bytes either way).
#pragma once

void UseUtf8ConsoleOutput();
// The old code page back now (for ways out that skip exit handlers).
void GiveConsoleCodePageBack();
