// A scratch directory for fuzz targets that hand their input over as a
// file: memory-backed where the host has it, removed when the run ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string& FuzzScratch() {
    static std::string scratch;
    return scratch;
}

inline void RemoveFuzzScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzScratch(), ignored);
}

inline void MakeFuzzScratch(const char* name) {
    std::string shared = std::string("/dev/shm/") + name + "-XXXXXX";
    std::string temporary = std::string("/tmp/") + name + "-XXXXXX";
    const char* made = ::mkdtemp(shared.data());
    if (!made) made = ::mkdtemp(temporary.data());
    if (!made) std::abort();
    FuzzScratch() = made;
    std::atexit(RemoveFuzzScratch);
}

// Writes the input as a file of the scratch directory; returns its path.
inline std::string WriteFuzzInput(const char* fileName, const uint8_t* data, size_t size) {
    std::string path = FuzzScratch() + "/" + fileName;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
