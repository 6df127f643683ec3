// The mount table parser and the drive list made from it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/posix/MountTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrel;
    const CMountTable table(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)table.ListDrives([](uint32_t major, uint32_t) { return major % 2 == 1; });
    return 0;
}
