// Little-endian numbers inside byte tables, as the files hold them on
// every host.
#pragma once

#include <cstdint>

inline uint16_t GetWord(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

inline void PutWord(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

inline uint32_t GetLong(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

inline void PutLong(uint8_t* at, uint32_t value) {
    PutWord(at, uint16_t(value));
    PutWord(at + 2, uint16_t(value >> 16));
}
