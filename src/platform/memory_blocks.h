// Memory blocks from the operating system, and the block reader.
#pragma once

#include <cstdint>

// A block of at least size bytes, contents not cleared; null when refused.
// Sizes of 1 MiB and more cannot be requested (16-bit paragraph count).
void* AllocBlock(uint32_t size);
// 0 on success, 1 when the block was not taken back.
int FreeBlock(void* block);
// Reads size bytes in pieces of at most 32767; 1 unless a read reports an error.
int ReadBlock(int file, void* buffer, uint32_t size);
// ReadBlock that also tells how many bytes arrived (at end of file fewer
// than asked); got may be null.
int ReadBlockCounted(int file, void* buffer, uint32_t size, uint32_t* got);
