/*
 * Sorts by attribute bits, testing for a link first, so a link that is also offline stays a Link.
 */
#include "platform/FileKind.h"

namespace tovrel {

FileKind KindOfFile(uint32_t attributes, uint32_t reparseTag) {
    // Attributes 0x400 with tag 0 give Link.
    if ((attributes & kAttributeReparsePoint) != 0 &&
        (reparseTag == 0 || (reparseTag & kReparseTagNameSurrogate) != 0)) {
        return FileKind::Link;
    }
    constexpr uint32_t kContentElsewhere =
        kAttributeOffline | kAttributeRecallOnOpen | kAttributeRecallOnDataAccess;
    return (attributes & kContentElsewhere) != 0 ? FileKind::Placeholder : FileKind::Ordinary;
}

}  // namespace tovrel
