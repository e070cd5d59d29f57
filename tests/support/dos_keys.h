// Keys as the console delivers them to the program: characters as their
// byte, extended keys as a zero byte and the scan code.
#pragma once

#include <string>

inline const std::string Up("\0\x48", 2);
inline const std::string Down("\0\x50", 2);
inline const std::string Left("\0\x4B", 2);
inline const std::string Right("\0\x4D", 2);
inline const std::string Home("\0\x47", 2);
inline const std::string ShiftTab("\0\x0F", 2);
inline const std::string F1("\0\x3B", 2);
inline const std::string Enter("\r");
inline const std::string Esc("\x1B");
inline const std::string Space(" ");

inline std::string Repeat(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}
