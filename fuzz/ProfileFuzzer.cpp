// The profile reader with the manifest and the target catalogue built from it: a manifest text
// with the demo package's patches.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "fuzz/FuzzInput.h"
#include "package/PackageFormat.h"
#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"
#include "platform/ProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrel;
    const CProfileReader profile(WriteInputFile(data, size, "profile.ini"));
    std::string value;
    (void)profile.ReadString("UPDATE_FONT", "MAXNUM", "", 255, &value);
    (void)profile.ReadInt("UPDATE_FONT", "FONT_RESNUM1", -1);

    CMemoryResourceProvider resources;
    resources.Add(std::string(kManifestResourceType), kManifestResourceId,
                  std::vector<uint8_t>(data, data + size));
    // The demo package's patches under the ids its manifest gives them, 2001 to 2004.
    static const std::vector<std::vector<uint8_t>> patches = [] {
        std::vector<std::vector<uint8_t>> read;
        for (const char* patch : {"ExampleSans-Regular.pa", "ExampleSans-Bold.pa",
                                  "ExampleSerif-Regular.pa", "ExampleSerif-Bold.pa"}) {
            read.push_back(ReadSourceFile(std::string("resources/package/") + patch));
        }
        return read;
    }();
    for (size_t i = 0; i < patches.size(); ++i) {
        resources.Add(std::string(kPatchResourceType), static_cast<uint16_t>(2001 + i), patches[i]);
    }
    CResFileCtrl manifest(resources);
    manifest.Load();
    (void)manifest.GetStartDialogText();
    CFolderCheckCtrl catalogue(resources, manifest);
    (void)catalogue.BuildTargetList();
    (void)catalogue.FindTargetByPath("/fonts/ExampleSans-Regular.otf");
    return 0;
}
