// The keys that hkftool show types into the editor, written as names.
#pragma once

#include <string>

// Turns a list of key names, separated by white space, into the bytes the
// console delivers: "Down Down Enter" is 0 80 0 80 13. A name is one of
//   Up Down Left Right Home End PgUp PgDn (also PageUp PageDown NPage PPage)
//   IC DC (also Insert Delete), F1..F12: extended keys, 0 and the scan code;
//   S-, C- or M- before one of those: with Shift, Ctrl or Alt;
//   Enter Esc (Escape) Tab BTab Space BSpace: 13 27 9, 0 15, 32 8;
//   C-a..C-z: the control characters 1..26;
//   Alt+N, N a decimal number 0..255: the byte N, as Alt with the digits
//   on the numeric keypad gives it;
//   any one character that code page 437 holds (UTF-8): its byte.
// On failure returns false with error naming the first bad name.
bool ParseKeyNames(const std::string& names, std::string* bytes, std::string* error);
