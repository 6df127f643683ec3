// The whole revision of a real font through the engine, with the patch a package holds for it:
// every table rebuilt, the layout of the revised file checked, the nameID 13 strings carried
// over, the checksums finalised and the revised font compared with the package's digest; a
// revised font that matches is written and read back as the installation would.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "fuzz/FuzzInput.h"
#include "tools/tovrel-patch/OneFontPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrel;
    static const std::vector<uint8_t> font =
        ReadSourceFile("tests/fixtures/fonts/customer/ExampleSans-Regular.otf.fixture");
    static const std::string installed = WriteInputFile(font.data(), font.size(), "installed.otf");
    static const std::vector<uint8_t> sum =
        ReadSourceFile("resources/package/ExampleSans-Regular.pa.sum");
    static const std::string revised = WriteInputFile(nullptr, 0, "ExampleSans-Regular.otf");
    const COneFontPackage package(std::vector<uint8_t>(data, data + size),
                                  "ExampleSans-Regular.otf", sum);
    if (package.Target() == nullptr) return 0;
    COpenTypeManager manager(package.Resources(), package);
    (void)manager.ReviseFontInto(installed, revised, nullptr, nullptr);
    return 0;
}
