// Names that Windows takes for devices in every directory: CON, PRN, AUX,
// NUL, COM1-COM9 and LPT1-LPT9 (and COM¹-COM³, LPT¹-LPT³ with superscript
// digits), in any case, also with an extension or trailing spaces
// ("nul.txt", "COM1 .hkf"), and CONIN$ / CONOUT$.
#pragma once

// True when the last part of path (after '/' or '\\') names a device.
bool IsDeviceName(const char* path);
