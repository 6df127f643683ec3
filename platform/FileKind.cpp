#include "platform/FileKind.h"

namespace tovrel {

EFileKind KindOfFile(uint32_t attributes, uint32_t reparseTag) {
    if ((attributes & kAttributeReparsePoint) != 0 &&
        (reparseTag == 0 || (reparseTag & kReparseTagNameSurrogate) != 0)) {
        return EFileKind::Link;
    }
    constexpr uint32_t kContentElsewhere =
        kAttributeOffline | kAttributeRecallOnOpen | kAttributeRecallOnDataAccess;
    return (attributes & kContentElsewhere) != 0 ? EFileKind::Placeholder : EFileKind::Ordinary;
}

}  // namespace tovrel
