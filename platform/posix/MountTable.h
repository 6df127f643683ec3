#pragma once
// The mount table of a Linux process, read from the text of /proc/self/mountinfo, and the drive
// list made from it. Kept apart from the file that is read so that any table can be tested.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DriveProvider.h"

namespace tovrel {

// One mount of the table. String fields are decoded (mountinfo writes space, tab, newline and
// backslash as octal escapes such as \040).
struct MountEntry {
    uint32_t major = 0;  // device number of the mounted filesystem
    uint32_t minor = 0;
    std::string root;        // folder of the filesystem that is mounted ("/" for all of it)
    std::string mountPoint;  // where it is mounted, without a trailing separator except "/"
    std::string fsType;      // filesystem type, with its subtype for FUSE ("fuse.sshfs")
    std::string source;      // device or server the filesystem comes from

    bool operator==(const MountEntry&) const = default;
};

class CMountTable {
  public:
    // Answers whether the block device (major, minor) holds a removable medium; false when the
    // device is unknown.
    using RemovableLookup = std::function<bool(uint32_t major, uint32_t minor)>;

    // Reads the table from mountinfo text. Lines that do not have the mountinfo form are passed
    // over.
    explicit CMountTable(std::string_view mountInfoText);

    const std::vector<MountEntry>& Entries() const { return entries_; }

    // The drive roots in table order, each mount point once with a trailing "/". Where several
    // mounts share a mount point the last one, which lies on top, gives the type.
    std::vector<DriveRoot> ListDrives(const RemovableLookup& isRemovable) const;

    // The drive type of one mount: local disk filesystems are fixed unless their device is
    // removable; memory, network, optical, pseudo and unrecognised filesystems are not.
    static int ClassifyMount(const MountEntry& mount, const RemovableLookup& isRemovable);

  private:
    std::vector<MountEntry> entries_;
};

}  // namespace tovrel
