// A machine for the command-line tool: host files only. The tool has no
// screen, keyboard or mouse; those services do nothing.
#pragma once

// Installs the machine for the rest of the run.
void UseToolMachine();
