#include "support/PackageFolder.h"

#include "platform/ProfileReader.h"
#include "support/FileHelpers.h"

namespace tovrel {

namespace {

void AddFileIfPresent(CMemoryResourceProvider* resources, const std::string& type, uint16_t id,
                      const std::string& path) {
    if (TestFileExists(path)) resources->Add(type, id, ReadTestFile(path));
}

}  // namespace

CMemoryResourceProvider LoadPackageFolder(const std::string& folder) {
    CMemoryResourceProvider resources;
    AddFileIfPresent(&resources, "INIFILE", 2000, folder + "manifest.ini");
    AddFileIfPresent(&resources, "DOWNLOAD_ID", 3000, folder + "download-ids.txt");
    const CProfileReader manifest(folder + "manifest.ini");
    const int32_t entries = manifest.ReadInt("UPDATE_FONT", "MAXNUM", 0);
    for (int32_t n = 1; n <= entries; ++n) {
        std::string patchFile;
        const int32_t id = manifest.ReadInt("UPDATE_FONT", "FONT_RESNUM" + std::to_string(n), 0);
        if (manifest.ReadString("UPDATE_FONT", "FONT_PAFILE" + std::to_string(n), "", 255,
                                &patchFile) == 0 ||
            id <= 0 || id > 0xFFFF) {
            break;
        }
        AddFileIfPresent(&resources, "FONT_PA", static_cast<uint16_t>(id), folder + patchFile);
        AddFileIfPresent(&resources, "FONT_SUM", static_cast<uint16_t>(id),
                         folder + patchFile + ".sum");
    }
    return resources;
}

}  // namespace tovrel
