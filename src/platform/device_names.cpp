/*
 * Reduces a path to the bare name Windows would look at and compares that with the device names.
 */
#include "platform/device_names.h"

#include <cstring>
#include <string>

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

bool IsDeviceName(const char* path) {
    const char* last = path;
    // A colon ends a prefix only as the second character, so "C:nul.txt" leaves "nul.txt".
    for (const char* at = path; *at; ++at)
        if (*at == '/' || *at == '\\' || (at == path + 1 && *at == ':')) last = at + 1;
    std::string base = last;
    // The extension goes first, then trailing spaces and colons: "COM1 .hkf" becomes "COM1 ", then
    // "COM1".
    base = Upper(base.substr(0, base.find('.')));
    while (!base.empty() && (base.back() == ' ' || base.back() == ':')) base.pop_back();
    if (base == "CONIN$" || base == "CONOUT$") return true;
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (base == device) return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}
