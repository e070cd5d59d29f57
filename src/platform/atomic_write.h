// Saving a whole file so that a failure never destroys what was there.
#pragma once

#include <cstdint>
#include <string>

// What a failed save left beside a file that it could not put back: the
// names of the files that hold the new contents and the old file's
// contents; both empty when the file is as it was. (A failed rewrite in
// place leaves its recovery copy, as said below.)
struct SaveRemains {
    std::string newContents, oldContents;
};

// Saves bytes as the file name, as a careful editor does. A symbolic link
// stays a link: the file behind it is saved, in its own directory; in a
// sticky directory that everyone may write, only a link of the user's own
// or of the directory's owner is followed. A regular file (or a new name)
// gets a temporary file beside it, flushed and renamed over it, with the
// old file's owner, group and mode where they may be kept. A file with
// several hard links is written in place, over its old contents and never
// emptied, but only once a whole flushed copy lies beside it: that
// recovery copy is removed once the file is flushed and stays when the
// rewrite failed half-way. Anything else (no write permission, a
// directory, device, FIFO or socket) is refused. TERM, HUP and the like
// wait until the save is done. 1 on success; on failure the file is
// untouched (but for a failed rewrite in place) and no temporary file
// remains, except when the file is gone after the failure: then the
// temporary file stays with the new contents, and remains (when given)
// names what was left. Each save also removes leftovers of killed saves of
// the same file, but a recovery copy only once its file holds what it holds.
int WriteFileAtomically(const char* name, const void* bytes, uint32_t count, SaveRemains* remains = nullptr);
