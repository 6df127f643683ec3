/*
 * Builds the target catalogue from the manifest's entries and matches file names against it by
 * stem. BuildTargetList fills the list that GetTargetFont and FindTarget read, so before it runs
 * no name matches. The pointers handed out stay owned by the object, and building the catalogue
 * again invalidates those to targets.
 */
#include "discovery/FolderCheckCtrl.h"

#include "package/ResFileCtrl.h"
#include "platform/PathNames.h"

namespace tovrel {

namespace {

constexpr std::string_view kFontExtension = ".otf";

// A copy's stem is the target's stem followed by nothing, or by two or three bytes (the
// installer's numbered copies, such as "_0" or "_12").
bool IsCopyOfStem(std::string_view stem, std::string_view targetStem) {
    if (!stem.starts_with(targetStem)) return false;
    // The prefix test above keeps this from wrapping below zero. For the stem "ExampleSans",
    // "ExampleSans_12" has three extra bytes and matches, while "ExampleSans2" has one and does
    // not.
    const size_t extra = stem.size() - targetStem.size();
    return extra == 0 || extra == 2 || extra == 3;
}

}  // namespace

int CFolderCheckCtrl::BuildTargetList() {
    m_targetFonts.clear();
    for (const auto& entry : m_manifest.m_entries) {
        if (std::optional<TargetFontInfo> target = ReadTargetFontInfo(entry, m_resources)) {
            m_targetFonts.push_back(std::make_unique<TargetFontInfo>(std::move(*target)));
        }
    }
    return 1;
}

const TargetFontInfo* CFolderCheckCtrl::GetTargetFont(int index) const {
    // A negative index becomes a huge size_t, so at() throws for it as well.
    return m_targetFonts.at(static_cast<size_t>(index)).get();
}

const FoundFontInfo* CFolderCheckCtrl::GetFoundFont(int index) const {
    return m_foundFonts.at(static_cast<size_t>(index)).get();
}

const TargetFontInfo* CFolderCheckCtrl::FindTarget(std::string_view name) const {
    const std::string_view fileName = FileNamePart(name);
    if (ExtensionOf(fileName) != kFontExtension) return nullptr;
    const std::string_view stem = StemOf(fileName);
    for (const auto& target : m_targetFonts) {
        if (IsCopyOfStem(stem, target->fileStem)) return target.get();
    }
    return nullptr;
}

const TargetFontInfo* CFolderCheckCtrl::FindTargetByPath(std::string_view path) const {
    return FindTarget(FileNamePart(path));
}

}  // namespace tovrel
