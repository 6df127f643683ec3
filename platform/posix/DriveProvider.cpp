// The drive list of a Linux system: the mount table of this process, with removable media told
// apart through the block devices' "removable" attribute in sysfs.

#include "platform/DriveProvider.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/posix/MountTable.h"

namespace tovrel {

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

bool SysfsFlagIsSet(const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    return text && text->starts_with('1');
}

// A partition has no "removable" attribute of its own; its disk, the parent folder of the
// partition's sysfs folder, has it.
bool IsRemovableBlockDevice(uint32_t major, uint32_t minor) {
    std::string device = "/sys/dev/block/" + std::to_string(major) + ':' + std::to_string(minor);
    if (ReadWholeFile(device + "/partition")) return SysfsFlagIsSet(device + "/../removable");
    return SysfsFlagIsSet(device + "/removable");
}

// A mount point can be a single file bound over another (containers do this with /etc/hosts);
// such a root holds no folder to search.
bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

class CMountInfoDriveProvider : public CDriveProvider {
  public:
    std::optional<std::vector<DriveRoot>> ListDrives() const override {
        std::optional<std::string> text = ReadWholeFile("/proc/self/mountinfo");
        if (!text) return std::nullopt;
        std::vector<DriveRoot> drives = CMountTable(*text).ListDrives(IsRemovableBlockDevice);
        for (DriveRoot& drive : drives) {
            if (!IsFolder(drive.root)) drive.type = kDriveNoRootDir;
        }
        return drives;
    }
};

}  // namespace

std::unique_ptr<CDriveProvider> CreateSystemDriveProvider() {
    return std::make_unique<CMountInfoDriveProvider>();
}

}  // namespace tovrel
