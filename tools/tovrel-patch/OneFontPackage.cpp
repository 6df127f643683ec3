#include "tools/tovrel-patch/OneFontPackage.h"

#include "package/PackageResources.h"

namespace tovrel {

namespace {

constexpr uint16_t kPatchId = 2001;

std::vector<uint8_t> OneEntryManifest(const std::string& fontStem) {
    const std::string text = "[UPDATE_FONT]\r\nMAXNUM=1\r\nFONT_PAFILE1=" + fontStem +
                             ".pa\r\nFONT_RESNUM1=" + std::to_string(kPatchId) + "\r\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

COneFontPackage::COneFontPackage(std::vector<uint8_t> patch, const std::string& fontStem)
    : manifest_(resources_), catalogue_(resources_, manifest_) {
    resources_.Add(std::string(kPatchResourceType), kPatchId, std::move(patch));
    resources_.Add(std::string(kManifestResourceType), kManifestResourceId,
                   OneEntryManifest(fontStem));
    manifest_.Load();
    (void)catalogue_.BuildTargetList();
    manifest_.Clear();  // the catalogue keeps what it needs; the temporary INI file goes
}

const TargetFontInfo* COneFontPackage::Target() const {
    return catalogue_.m_targetFonts.empty() ? nullptr : catalogue_.m_targetFonts.front().get();
}

}  // namespace tovrel
