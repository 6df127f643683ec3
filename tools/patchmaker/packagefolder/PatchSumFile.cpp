/*
 * Finds and decodes the digest file beside a patch, keeping an absent file (no problem text, not
 * broken) apart from one that cannot be read or decoded.
 */
#include "tools/patchmaker/packagefolder/PatchSumFile.h"

#include "package/RevisedFontSum.h"
#include "platform/Files.h"

namespace tovrel {

PatchSumFile ReadPatchSumFile(const std::string& patchPath) {
    PatchSumFile sum;
    sum.path = RevisedFontSumPath(patchPath);
    sum.present = GetFileIdentity(sum.path).has_value();
    if (!sum.present) return sum;
    if (!ReadWholeFile(sum.path, &sum.bytes)) {
        sum.problem = "cannot be read";
        return sum;
    }
    sum.digest = DecodeRevisedFontSum(sum.bytes, &sum.problem);
    return sum;
}

}  // namespace tovrel
