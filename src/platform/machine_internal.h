// What the machine's default services share between their files.
#pragma once

// Whether a and b are equal without regard to ASCII case.
bool SameIgnoringCase(const char* a, const char* b);
