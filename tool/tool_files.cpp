#include "tool_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "scheme/colour_scheme.h"
#include "scheme_machine.h"

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

bool ReadInput(const std::string& path, size_t limit, std::string* bytes, std::string* error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        *error = "cannot read " + path + ": " + Reason(EISDIR);
        return false;
    }
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        *error = "cannot read " + path + ": " + Reason(errno);
        return false;
    }
    bytes->clear();
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (bytes->size() + got > limit) {
            std::fclose(in);
            *error = "cannot read " + path + ": larger than " + std::to_string(limit) + " bytes";
            return false;
        }
        bytes->append(buffer, got);
    }
    int failed = std::ferror(in) ? errno : 0;
    std::fclose(in);
    if (failed) {
        *error = "cannot read " + path + ": " + Reason(failed);
        return false;
    }
    return true;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::string* error) {
    UseToolMachine();
    errno = 0;
    if (WriteFileAtomically(path.c_str(), bytes.data(), uint32_t(bytes.size()))) return true;
    std::string reason = Reason(errno);
    std::error_code ignored;
    const auto type = std::filesystem::status(path, ignored).type();
    if (type == std::filesystem::file_type::directory)
        reason = Reason(EISDIR);
    else if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
             type != std::filesystem::file_type::none)
        reason = "not a regular file";
    *error = "cannot write " + path + ": " + reason;
    return false;
}
