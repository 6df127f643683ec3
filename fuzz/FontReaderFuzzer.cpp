// The font reader and identification: an installed font file as found on a disk.

#include <cstddef>
#include <cstdint>

#include "engine/CandidateFindings.h"
#include "engine/OpenTypeManager.h"
#include "fuzz/FuzzInput.h"
#include "package/TargetFontInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrel;
    TargetFontInfo target;
    target.fontFullName = "Example Sans Regular";
    target.baseRevision = 0x00010000;
    COpenTypeManager manager;
    CandidateFindings findings;
    (void)manager.IsRevisionCandidate(WriteInputFile(data, size, "font.otf"), target, &findings);
    return 0;
}
