#pragma once
// The drive roots of the machine and their types. On Linux a drive root is the mount point of a
// filesystem, written with a trailing "/"; the types keep the values the rest of the program
// knows from the system it was first written for, and only fixed drives are searched.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovrel {

// Drive types, with the system's values.
inline constexpr int kDriveUnknown = 0;    // not a disk the program recognises
inline constexpr int kDriveNoRootDir = 1;  // the root does not exist
inline constexpr int kDriveRemovable = 2;  // removable medium (memory stick, card)
inline constexpr int kDriveFixed = 3;      // local fixed disk: the only type searched
inline constexpr int kDriveRemote = 4;     // network filesystem
inline constexpr int kDriveCdrom = 5;      // optical disc
inline constexpr int kDriveRamDisk = 6;    // filesystem held in memory

// One root of the drive list with its type.
struct DriveRoot {
    std::string root;  // ends with the path separator
    int type = kDriveUnknown;

    bool operator==(const DriveRoot&) const = default;
};

class CDriveProvider {
  public:
    virtual ~CDriveProvider() = default;

    // Every drive root in the system's order, each named once, or nothing when the system cannot
    // give its list.
    virtual std::optional<std::vector<DriveRoot>> ListDrives() const = 0;
};

// The provider that asks the running system.
std::unique_ptr<CDriveProvider> CreateSystemDriveProvider();

}  // namespace tovrel
