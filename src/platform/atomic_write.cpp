// Saving a whole file through a temporary file beside it, or in place
// behind a whole copy when the file has several hard links.
#include "platform/atomic_write.h"

#include <string>

#include "platform/dos.h"

namespace {

// Puts the new contents into the file itself, so that its other hard links
// see them: written over the old ones in one go, then cut to their length
// (nothing, for contents of the same size), then flushed; the file is never
// empty on the way. keepCopy is set once the file may have been touched
// without the whole having been flushed: the copy beside it is then what
// is left.
int RewriteInPlace(const std::string& target, const void* bytes, uint32_t count, bool* keepCopy) {
    int handle = DosOpenForRewrite(target.c_str());
    if (handle < 0) return 0;
    int written =
        DosWriteFile(handle, bytes, count) == long(count) && DosCutFile(handle, count) && DosCommitFile(handle);
    DosCloseFile(handle);
    *keepCopy = !written;
    return written;
}

// Whether name is there for certain; a file that cannot be looked at may be.
bool Missing(const std::string& name) {
    FileIdentity identity;
    return DosIdentifyFile(name.c_str(), &identity) && !identity.exists;
}

}  // namespace

int WriteFileAtomically(const char* name, const void* bytes, uint32_t count, SaveRemains* remains) {
    std::string target;
    int how = DosFindSaveTarget(name, &target);
    if (how == SaveRefused) return 0;
    // From before the temporary file is made until the copy beside is gone,
    // TERM, HUP and the like wait; they end the program once the file is
    // whole again, and never leave an empty temporary file behind.
    DosHoldEndingSignals();
    std::string temp;
    int handle = DosCreateTempFile(target.c_str(), &temp);
    if (handle < 0) {
        DosReleaseEndingSignals();
        return 0;
    }
    int saved = 0;
    bool keepCopy = false;
    SaveRemains left;
    if (DosWriteFile(handle, bytes, count) == long(count) && DosCommitFile(handle)) {
        if (how == SaveInPlace) {
            saved = RewriteInPlace(target, bytes, count, &keepCopy);
        } else {
            saved = DosReplaceFile(&handle, temp.c_str(), target.c_str(), &left.oldContents);
            // A replace that failed half-way may have taken the old file away:
            // then the new contents are the one copy left.
            keepCopy = !saved && how == SaveByRename && (Missing(target) || !left.oldContents.empty());
            if (keepCopy) left.newContents = temp;
        }
    }
    if (remains) *remains = saved ? SaveRemains{} : left;
    bool renamed = saved && how != SaveInPlace;
    // Removed while still locked (where the host kept it open for the
    // rename), so that no other save takes it for a leftover.
    if (!renamed && !keepCopy) DosDeleteFile(temp.c_str());
    DosCloseFile(handle);
    // Copies that earlier failed rewrites left are now the file's twins.
    if (saved && how == SaveInPlace) DosRemoveLeftovers(target.c_str());
    DosReleaseEndingSignals();
    return saved;
}
