// The subcommands of hkftool. Each gets the arguments after its name and
// returns the exit status: 0 success, 1 bad input, 2 bad usage.
#pragma once

int TextsCommand(int argc, char** argv);
int SchemeCommand(int argc, char** argv);
// show: 0 success, 1 bad input or a failed write, 2 bad usage.
int ShowCommand(int argc, char** argv);
