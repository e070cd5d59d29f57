#include "bundled_files.h"

std::string BundledDataDir() { return HKF_DATA_DIR; }

std::string BundledCatalogue() { return BundledDataDir() + "/palox.tex"; }
