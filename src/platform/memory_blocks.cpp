// Memory blocks in paragraphs, and reading a block in 32767-byte pieces.
#include "platform/memory_blocks.h"

#include "platform/dos.h"

namespace {

constexpr uint32_t LargestPiece = 32767;

}  // namespace

void* AllocBlock(uint32_t size) {
    uint32_t paragraphs = size / 16 + (size % 16 ? 1 : 0);
    // The request holds 16 bits; a larger block cannot be had at all.
    if (paragraphs > 0xFFFF) return nullptr;
    return DosAllocMemory(uint16_t(paragraphs));
}

int FreeBlock(void* block) { return DosFreeMemory(block) == 0 ? 0 : 1; }

int ReadBlockCounted(int file, void* buffer, uint32_t size, uint32_t* got) {
    uint8_t* at = static_cast<uint8_t*>(buffer);
    uint32_t total = 0;
    int result = 1;
    while (size > 0) {
        uint32_t piece = size > LargestPiece ? LargestPiece : size;
        long n = DosReadFile(file, at, piece);
        if (n < 0) {
            result = 0;
            break;
        }
        total += uint32_t(n);
        at += piece;
        size -= piece;
    }
    if (got) *got = total;
    return result;
}

int ReadBlock(int file, void* buffer, uint32_t size) { return ReadBlockCounted(file, buffer, size, nullptr); }
