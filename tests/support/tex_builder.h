// Builds small .tex files for the catalogue tests, with every size and
// offset under the test's control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TexText {
    uint16_t number;
    std::string text;  // stored with a zero byte after it
};

inline std::string Le32(uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += char(uint8_t(value >> (8 * i)));
    return out;
}

inline std::string IndexEntry(uint16_t number, uint32_t offset) {
    return std::string{char(uint8_t(number)), char(uint8_t(number >> 8))} + Le32(offset);
}

// Texts back to back from base on, and their index in the given order.
inline void LayOut(const std::vector<TexText>& texts, uint32_t base, std::string* block, std::string* index) {
    for (const TexText& t : texts) {
        *index += IndexEntry(t.number, base + uint32_t(block->size()));
        *block += t.text + '\0';
    }
}

inline std::string LongTex(const std::vector<TexText>& resident, const std::vector<TexText>& onDemand) {
    std::string block, index, area, diskIndex;
    LayOut(resident, 20, &block, &index);
    LayOut(onDemand, 20 + uint32_t(block.size()), &area, &diskIndex);
    return Le32(0xFFFFFFFF) + Le32(uint32_t(block.size())) + Le32(uint32_t(area.size())) +
           Le32(uint32_t(index.size())) + Le32(uint32_t(diskIndex.size())) + block + area + index + diskIndex;
}

inline std::string ShortTex(const std::vector<TexText>& resident) {
    std::string block, index;
    LayOut(resident, 8, &block, &index);
    return Le32(uint32_t(block.size())) + Le32(uint32_t(index.size())) + block + index;
}
