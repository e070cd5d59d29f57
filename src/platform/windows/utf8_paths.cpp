// File names to and from paths on Windows: paths hold UTF-16.
#include "platform/utf8_paths.h"

#include "platform/windows/windows_files.h"

std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::filesystem::path(WideName(std::string(name).c_str()));
}

std::string Utf8FromPath(const std::filesystem::path& path) { return Utf8Name(path.c_str()); }
