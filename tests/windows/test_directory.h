// A scratch directory of the running test for the Windows tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/windows/windows_include.h"

// A new empty directory in the directory for temporary files, named after
// kind, the process and the running test.
inline std::filesystem::path NewTestDirectory(const std::string& kind) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("hkf-" + kind + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
