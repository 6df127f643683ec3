/*
 * Retries a rename while the system's error reads as a hold on the target, and gives up at once on
 * other errors.
 */
#include "platform/HeldFileReplacement.h"

#include "platform/FileKind.h"
#include "platform/ReplaceCalls.h"

namespace tovrel {

bool IsHeldByAnother(uint32_t error, uint32_t targetAttributes) {
    switch (error) {
        case kErrorSharingViolation:
        case kErrorLockViolation:
        case kErrorUserMappedFile:
            return true;
        case kErrorAccessDenied:
            // A read-only file or a folder can explain the refusal by itself, so it is not waited
            // for.
            return (targetAttributes & (kAttributeReadOnly | kAttributeDirectory)) == 0;
        default:
            return false;
    }
}

RenameOutcome RenameWaitingOutShortHolds(const CReplaceCalls& calls, const CFolderHandle& folder,
                                         const std::string& from, const std::string& to) {
    for (size_t tried = 0;; ++tried) {
        const uint32_t error = calls.RenameReplacing(folder, from, to);
        if (error == 0) return RenameOutcome::Renamed;
        if (!IsHeldByAnother(error, calls.FileAttributes(folder, to))) {
            return RenameOutcome::Failed;
        }
        // Checked after the try: with four pauses, the fifth failed try (tried == 4) ends here,
        // before the array is read past its end.
        if (tried == std::size(kShortHoldPauses)) return RenameOutcome::Held;
        calls.Pause(kShortHoldPauses[tried]);
    }
}

}  // namespace tovrel
