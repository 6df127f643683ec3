/*
 * Loads a manifest and its target catalogue on construction, then tests them for faults on
 * request. Entries and targets are paired by patchResId, and each entry's font file name is looked
 * up in the catalogue to see which target it really reaches.
 */
#include "tools/patchmaker/checks/PackageCheck.h"

#include <algorithm>

namespace tovrel {

CPackageCheck::CPackageCheck(const CResourceProvider& resources)
    : manifest_(resources), catalogue_(resources, manifest_) {
    // The manifest is loaded first because the catalogue is built from it.
    manifest_.Load();
    (void)catalogue_.BuildTargetList();
}

const TargetFontInfo* CPackageCheck::TargetOfEntry(size_t index) const {
    if (index >= manifest_.m_entries.size()) return nullptr;
    // Matched by resource id and not by position: an entry whose patch header does not read has no
    // target, so the two lists need not line up.
    const int32_t id = manifest_.m_entries[index].patchResId;
    for (const auto& target : catalogue_.m_targetFonts) {
        if (target->patchResId == id) return target.get();
    }
    return nullptr;
}

std::vector<std::string> CPackageCheck::Problems() const {
    // The order of the tests matters to CLoadedPackage::Load, which reports the first line as the
    // failure.
    std::vector<std::string> problems;
    // Zero is tested on its own because a manifest that announces and yields no entries would pass
    // the comparison. When 3 of 5 entries are read, the message names entry 4.
    if (manifest_.m_count == 0 || manifest_.m_count != manifest_.m_maxNum) {
        problems.push_back("the program reads " + std::to_string(manifest_.m_count) + " of the " +
                           std::to_string(manifest_.m_maxNum) +
                           " font entries that [UPDATE_FONT] MAXNUM announces, and would refuse "
                           "to start (entry " +
                           std::to_string(manifest_.m_count + 1) + " is incomplete)");
    }
    for (size_t i = 0; i < manifest_.m_entries.size(); ++i) {
        const UpdateFontInfo& entry = manifest_.m_entries[i];
        const TargetFontInfo* target = TargetOfEntry(i);
        if (target == nullptr) {
            problems.push_back(
                "entry " + std::to_string(i + 1) + ": " + entry.patchFileName +
                " is not a patch (no \"QZTP\" magic): its font would never be found");
            continue;
        }
        const TargetFontInfo* matched = catalogue_.FindTarget(entry.fontFileName);
        // Only a name that reaches another target is reported. If ExampleSans.otf is listed before
        // ExampleSans-It.otf, the second stem is the first plus 3 bytes, so its copies would be
        // taken for the first font.
        if (matched != target && matched != nullptr) {
            problems.push_back("entry " + std::to_string(i + 1) + ": installed copies named " +
                               entry.fontFileName + " would be taken for " + matched->fontFileName +
                               " (a name matches the first font whose file stem it begins with, "
                               "followed by 0, 2 or 3 more bytes); list it before that font");
        }
    }
    if (StartText().empty()) {
        problems.push_back(
            "[UPDATE_STARTDLG_STRING] needs MAIN_TEXTTITLE, MAXNUM and every FONT_TEXTTITLEn up "
            "to it, or the start dialog shows no text");
    }
    return problems;
}

}  // namespace tovrel
