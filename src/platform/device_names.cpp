/*
 * Reduces a path to its last part, without extension, trailing spaces or colons and in upper case,
 * then compares that with the device names.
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
    // A colon separates only as the second character, after a drive letter: "C:nul" gives "nul".
    for (const char* at = path; *at; ++at)
        if (*at == '/' || *at == '\\' || (at == path + 1 && *at == ':')) last = at + 1;
    std::string base = last;
    // Cut at the first dot: "com1 .hkf" becomes "COM1 ", and the loop below drops the space.
    base = Upper(base.substr(0, base.find('.')));
    while (!base.empty() && (base.back() == ' ' || base.back() == ':')) base.pop_back();
    if (base == "CONIN$" || base == "CONOUT$") return true;
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (base == device) return true;
    if (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0) return false;
    const std::string number = base.substr(3);
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    // Superscript one, two and three count as digits too.
    return number == "\u00b9" || number == "\u00b2" || number == "\u00b3";
}
