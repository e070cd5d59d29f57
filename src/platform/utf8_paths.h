// File names as both programs hold them, UTF-8 text, to and from the
// standard library's paths. A path made from a std::string directly is
// read in the host's narrow code page (byte by byte on Windows); every
// path made from a name goes through here instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The path named by the UTF-8 text name. On Linux the bytes as they are;
// on Windows the name in UTF-16 (a byte outside UTF-8 becomes U+FFFD).
std::filesystem::path PathFromUtf8(std::string_view name);

// The UTF-8 text of path, as messages and the file services take it.
std::string Utf8FromPath(const std::filesystem::path& path);
