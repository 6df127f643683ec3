/*
 * Turns the findings about a font file into lines of text for the maker. Findings that make the
 * rest meaningless answer alone; otherwise revision and name are judged separately, so a file
 * wrong in both gets two lines. The finer identity differences are mentioned only when both agree.
 */
#include "tools/patchmaker/checks/CandidateReasons.h"

#include <cstdio>

namespace tovrel {

const char* const kNameLayoutRefusal =
    "the patch's 'name' table depends on the copy's layout: it copies bytes of the installed "
    "'name' table that a copy's own nameID 13 strings can move, so it fits only copies laid out "
    "like the release; make the patch again with tovrel-patch make, which carries 'name' whole";

std::string RevisionText(uint32_t revision) {
    char text[40];
    // Rounds the 16-bit fraction to the nearest thousandth by adding half of 65536 before the
    // shift. For 0x00010042 the fraction is 66, and 66 * 1000 + 32768 = 98768, which shifts down
    // to 1 and prints as "1.001". The largest fraction gives about 65.6 million, well inside 32
    // bits.
    const unsigned thousandths = ((revision & 0xFFFFu) * 1000u + 0x8000u) >> 16;
    std::snprintf(text, sizeof text, "%u.%03u (0x%08X)", revision >> 16, thousandths, revision);
    return text;
}

std::vector<std::string> CandidateReasons(const CandidateFindings& findings,
                                          const TargetFontInfo& target) {
    // The order of these early answers matters: each assumes that the ones before it did not
    // apply.
    if (!findings.readable) return {"it cannot be read or is empty"};
    if (!findings.beginsWithOtto) {
        return {"it is not an OpenType font with CFF outlines (it does not begin with 'OTTO')"};
    }
    if (!findings.isCff) return {"its table directory runs past the end of the file"};
    std::vector<std::string> reasons;
    if (!findings.fontRevision) {
        reasons.push_back("it has no readable 'head' table");
    } else if (*findings.fontRevision != target.baseRevision) {
        reasons.push_back("its fontRevision is " + RevisionText(*findings.fontRevision) +
                          "; the patch is for " + RevisionText(target.baseRevision));
    }
    if (!findings.fontName) {
        reasons.push_back("its 'name' table has no usable fifth record");
    } else if (*findings.fontName != target.fontFullName) {
        reasons.push_back("its full name is \"" + *findings.fontName + "\"; the patch is for \"" +
                          target.fontFullName + "\"");
    }
    // An empty list here means that revision and name were both read and both equal the target's,
    // which is what the look-alike wording claims.
    if (reasons.empty() && !findings.identityDifferences.empty()) {
        reasons.push_back(
            "it is a look-alike: its full name and fontRevision are the release's, but " +
            DescribeIdentityDifferences(findings.identityDifferences));
    }
    // Keeps the answer from ever being empty, so a caller can always show at least one line.
    if (reasons.empty()) reasons.push_back("its 'head' and 'name' tables do not match the patch");
    return reasons;
}

}  // namespace tovrel
