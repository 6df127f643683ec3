/*
 * Turns mountinfo text into mount entries, and those into a list of drive roots with a type each.
 * The constructor cuts the text into lines and hands each to ParseLine, which splits it into
 * fields and decodes them; a refused line leaves no entry. ListDrives then walks the entries in
 * table order and asks ClassifyMount for the type, which comes from matching the filesystem name
 * against the fixed sets below. The device numbers count just for local disk types, where the
 * caller's lookup tells removable from fixed.
 */
#include "platform/posix/MountTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace tovrel {

namespace {

// Filesystems that live on a local block device.
constexpr std::array<std::string_view, 21> kLocalDiskTypes = {
    "ext2",     "ext3",    "ext4",  "xfs",      "btrfs",  "f2fs",  "jfs",
    "reiserfs", "vfat",    "msdos", "exfat",    "ntfs",   "ntfs3", "fuseblk",
    "hfs",      "hfsplus", "zfs",   "bcachefs", "nilfs2", "ufs",   "minix"};

// Filesystems that stack other folders into one tree; fixed when they are the system's root.
constexpr std::array<std::string_view, 3> kUnionTypes = {"overlay", "aufs", "fuse.fuse-overlayfs"};

constexpr std::array<std::string_view, 2> kMemoryTypes = {"tmpfs", "ramfs"};

constexpr std::array<std::string_view, 14> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3",      "smbfs",  "ncpfs",    "9p",
    "afs", "ceph", "coda", "glusterfs", "lustre", "virtiofs", "davfs"};

constexpr std::array<std::string_view, 2> kOpticalTypes = {"iso9660", "udf"};

template <size_t N>
bool IsOneOf(std::string_view value, const std::array<std::string_view, N>& set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool IsUserSpaceFilesystem(std::string_view fsType) {
    return fsType == "fuse" || fsType.starts_with("fuse.");
}

// Decodes the octal escapes (\ followed by three octal digits) of a mountinfo field; any other
// backslash stays as it stands.
bool IsOctalEscapeAt(std::string_view field, size_t i) {
    // Three characters must follow the backslash: in the four-character field \040 the test at 0
    // passes, while \04 is kept as text.
    if (field[i] != '\\' || i + 3 >= field.size()) return false;
    std::string_view digits = field.substr(i + 1, 3);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; });
}

std::string DecodeField(std::string_view field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (!IsOctalEscapeAt(field, i)) {
            decoded += field[i];
            continue;
        }
        // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a space. Three octal digits reach 511, so
        // the mask below keeps the low byte.
        int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
        decoded += static_cast<char>(value & 0xFF);
        // Skips the three digits; the loop's own step passes the backslash.
        i += 3;
    }
    return decoded;
}

// Runs of spaces give no empty fields. The views point into `line`, so its text must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// The whole text must be one number that fits 32 bits: "8x", an empty text and an overflowing
// value are all refused.
std::optional<uint32_t> ParseNumber(std::string_view text) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One line: id parent major:minor root mountpoint options [optional...] - type source superopts
std::optional<MountEntry> ParseLine(std::string_view line) {
    std::vector<std::string_view> fields = SplitFields(line);
    auto separator = std::find(fields.begin(), fields.end(), "-");
    // Six fields must stand before the dash, and the dash, type and source must be there; the
    // super options may be missing. Without a dash `separator` is the end, the second difference
    // is 0 and the line is refused. The indexing below relies on this test.
    if (separator - fields.begin() < 6 || fields.end() - separator < 3) return std::nullopt;
    std::string_view device = fields[2];
    size_t colon = device.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::optional<uint32_t> major = ParseNumber(device.substr(0, colon));
    std::optional<uint32_t> minor = ParseNumber(device.substr(colon + 1));
    if (!major || !minor) return std::nullopt;
    MountEntry entry;
    entry.major = *major;
    entry.minor = *minor;
    entry.root = DecodeField(fields[3]);
    entry.mountPoint = DecodeField(fields[4]);
    entry.fsType = DecodeField(separator[1]);
    entry.source = DecodeField(separator[2]);
    return entry;
}

std::string AsDriveRoot(const std::string& mountPoint) {
    if (mountPoint.ends_with('/')) return mountPoint;
    return mountPoint + '/';
}

}  // namespace

CMountTable::CMountTable(std::string_view mountInfoText) {
    size_t start = 0;
    while (start < mountInfoText.size()) {
        size_t end = mountInfoText.find('\n', start);
        if (end == std::string_view::npos) end = mountInfoText.size();
        if (std::optional<MountEntry> entry = ParseLine(mountInfoText.substr(start, end - start))) {
            entries_.push_back(std::move(*entry));
        }
        // For a last line without a newline this lands past the size, which ends the loop.
        start = end + 1;
    }
}

std::vector<DriveRoot> CMountTable::ListDrives(const RemovableLookup& isRemovable) const {
    std::vector<DriveRoot> drives;
    for (const MountEntry& mount : entries_) {
        DriveRoot drive{AsDriveRoot(mount.mountPoint), ClassifyMount(mount, isRemovable)};
        auto same = std::find_if(drives.begin(), drives.end(),
                                 [&](const DriveRoot& known) { return known.root == drive.root; });
        if (same == drives.end()) {
            drives.push_back(std::move(drive));
        } else {
            // The drive keeps its first place in the list and takes the later type: ext4 and then
            // tmpfs on /mnt give one "/mnt/" of type kDriveRamDisk.
            same->type = drive.type;
        }
    }
    return drives;
}

int CMountTable::ClassifyMount(const MountEntry& mount, const RemovableLookup& isRemovable) {
    const std::string& type = mount.fsType;
    // Must come before the user-space test: "fuse.fuse-overlayfs" also begins with "fuse." and
    // would be called remote there.
    if (IsOneOf(type, kUnionTypes)) return mount.mountPoint == "/" ? kDriveFixed : kDriveUnknown;
    if (IsOneOf(type, kLocalDiskTypes)) {
        return isRemovable(mount.major, mount.minor) ? kDriveRemovable : kDriveFixed;
    }
    if (IsOneOf(type, kMemoryTypes)) return kDriveRamDisk;
    if (IsOneOf(type, kNetworkTypes) || IsUserSpaceFilesystem(type)) return kDriveRemote;
    if (IsOneOf(type, kOpticalTypes)) return kDriveCdrom;
    return kDriveUnknown;
}

}  // namespace tovrel
