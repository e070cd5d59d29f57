/*
 * Finds the text catalogue: FoundCatalogue tests its candidates on disk, and the BundledCatalogue
 * path it falls back on is returned untested.
 */
#include "bundled_files.h"

#include <filesystem>

#include "host_files.h"
#include "platform/utf8_paths.h"

std::string BundledCatalogue() { return BundledDataDir() + "/palox.tex"; }

std::string FoundCatalogue() {
    const std::filesystem::path self = ProgramPath();
    if (self.empty()) return BundledCatalogue();
    // With it, a candidate that cannot be examined is passed over instead of throwing.
    std::error_code failed;
    for (const std::filesystem::path& candidate :
         {self.parent_path() / "palox.tex", self.parent_path() / HKF_DATA_FROM_BIN / "palox.tex"})
        if (std::filesystem::is_regular_file(candidate, failed)) return Utf8FromPath(candidate.lexically_normal());
    return BundledCatalogue();
}
