/*
 * Collects patches and digests as in-memory resources, then writes a manifest over them and has
 * the catalogue built from it on the first request.
 */
#include "support/TestPackage.h"

#include "package/PackageFormat.h"

namespace tovrel {

namespace {
constexpr uint16_t kFirstPatchId = 2001;
}

CTestPackage::CTestPackage() = default;
CTestPackage::~CTestPackage() = default;

void CTestPackage::AddTarget(const std::string& stem, const std::vector<uint8_t>& patch,
                             const std::optional<std::vector<uint8_t>>& sum) {
    // The id follows from the position, so the stem must be appended after it is taken: the third
    // target gets 2003.
    const auto id = static_cast<uint16_t>(kFirstPatchId + stems_.size());
    resources_.Add(std::string(kPatchResourceType), id, patch);
    if (sum) resources_.Add(std::string(kSumResourceType), id, *sum);
    stems_.push_back(stem);
}

const CFolderCheckCtrl& CTestPackage::CCatalogue() {
    // Later calls return the same catalogue, so a target added after the first is not in it.
    if (!catalogue_) {
        std::string manifest = "[UPDATE_FONT]\r\nMAXNUM=" + std::to_string(stems_.size()) + "\r\n";
        for (size_t i = 0; i < stems_.size(); ++i) {
            // Manifest entries count from 1 but ids from the base: entry 1 names resource 2001.
            const std::string n = std::to_string(i + 1);
            manifest += "FONT_PAFILE" + n + "=" + stems_[i] + ".pa\r\n";
            manifest += "FONT_RESNUM" + n + "=" + std::to_string(kFirstPatchId + i) + "\r\n";
        }
        resources_.Add(std::string(kManifestResourceType), kManifestResourceId,
                       std::vector<uint8_t>(manifest.begin(), manifest.end()));
        manifest_ = std::make_unique<CResFileCtrl>(resources_);
        manifest_->Load();
        catalogue_ = std::make_unique<CFolderCheckCtrl>(resources_, *manifest_);
        (void)catalogue_->BuildTargetList();
        // Cleared only after BuildTargetList, which works from the loaded manifest.
        manifest_->Clear();
    }
    return *catalogue_;
}

}  // namespace tovrel
