// Where an installed hkftool finds the files that come with it: the
// bundled text catalogue (palox.tex) and the demo scheme (demo.hkf).
#pragma once

#include <string>

// The bundled text catalogue in BundledDataDir() (host_files.h).
std::string BundledCatalogue();

// The catalogue that commands use without --texts: the one beside the
// program (a build tree), else the one installed with it in
// ../share/hkfedit from the program's own directory (whatever the prefix it
// was moved to), else BundledCatalogue().
std::string FoundCatalogue();
