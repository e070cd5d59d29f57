// What tells one state of a file from another: a file replaced, rewritten
// or created since shows a different identity.
#pragma once

#include <cstdint>

struct FileIdentity {
    bool exists = false;  // nothing there counts as a state too
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};
