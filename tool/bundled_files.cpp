/*
 * Builds paths from the data directory compiled in and, for FoundCatalogue, from where the running
 * program lies. The compiled-in path is the answer whenever that place cannot be learnt or holds
 * no catalogue.
 */
#include "bundled_files.h"

#include <filesystem>

#ifdef _WIN32
#include "platform/windows/windows_files.h"
#endif

std::string BundledDataDir() { return HKF_DATA_DIR; }

std::string BundledCatalogue() { return BundledDataDir() + "/palox.tex"; }

std::string FoundCatalogue() {
    std::error_code failed;
#ifdef _WIN32
    std::filesystem::path self = ProgramFile();
    if (self.empty()) return BundledCatalogue();
#else
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return BundledCatalogue();
#endif
    // With an error code, a candidate that cannot be examined counts as absent and does not throw.
    for (const std::filesystem::path& candidate :
         {self.parent_path() / "palox.tex", self.parent_path() / HKF_DATA_FROM_BIN / "palox.tex"})
        if (std::filesystem::is_regular_file(candidate, failed)) return candidate.lexically_normal().string();
    return BundledCatalogue();
}
