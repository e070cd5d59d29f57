// The demo scheme in text form, as demo/demo.txt holds it: the starting
// point that hkftool scheme new writes.
#pragma once

extern const char DemoSchemeText[];
