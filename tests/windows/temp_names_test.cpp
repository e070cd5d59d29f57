// hkftool.exe show makes its scratch directory in the user's directory for
// temporary files, also when that name is outside the ANSI code page (a
// user name in Chinese).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/windows/windows_include.h"

namespace fs = std::filesystem;

namespace {

// Runs command line in directory with TEMP and TMP set to temp; its exit status.
DWORD RunWithTemp(std::wstring line, const fs::path& directory, const fs::path& temp) {
    SetEnvironmentVariableW(L"TEMP", temp.c_str());
    SetEnvironmentVariableW(L"TMP", temp.c_str());
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    DWORD status = 99;
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &start,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    SetEnvironmentVariableW(L"TEMP", nullptr);
    SetEnvironmentVariableW(L"TMP", nullptr);
    return status;
}

TEST(TempNames, ShowRunsWhenTheTemporaryDirectoryIsNamedInChinese) {
    const fs::path build = fs::absolute(HKF_WINDOWS_BUILD_DIR);
    const fs::path scratch = fs::temp_directory_path() / ("hkf-temp-names-" + std::to_string(GetCurrentProcessId()));
    const fs::path temp = scratch / L"用户 \u00e9";
    fs::create_directories(temp);
    fs::copy_file(build / "palox.tex", scratch / "palox.tex");
    fs::copy_file(build / "demo.hkf", scratch / "demo.hkf");
    std::wstring line =
        L"\"" + (build / "hkftool.exe").wstring() + L"\" show demo.hkf --texts palox.tex --format text -o screen.txt";
    EXPECT_EQ(RunWithTemp(line, scratch, temp), 0u);
    std::ifstream in(scratch / "screen.txt", std::ios::binary);
    std::string screen{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(screen.find("Screen colours"), std::string::npos) << screen;
    // The scratch directory was made there and removed again.
    EXPECT_TRUE(fs::is_empty(temp));
    in.close();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

}  // namespace
