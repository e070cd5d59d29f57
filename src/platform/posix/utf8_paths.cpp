// File names to and from paths on Linux: names are bytes, kept as they are.
#include "platform/utf8_paths.h"

std::filesystem::path PathFromUtf8(std::string_view name) { return std::filesystem::path(name); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.native(); }
