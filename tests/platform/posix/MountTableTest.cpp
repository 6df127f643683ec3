/*
 * Parses text in the Linux mountinfo form with CMountTable and checks two results: the entries as
 * read, and the drive roots with their types. Whole tables come from fixture files, while single
 * rules use short lines written in the tests. Whether a device is removable is asked through a
 * callback taking its major and minor numbers, so the tests answer it themselves and do not depend
 * on the machine's hardware.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/posix/MountTable.h"

namespace tovrel {

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(TOVREL_FIXTURES_DIR) + "/mountinfo/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that cannot be opened reads as empty text, so this reports a missing fixture by name.
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// Answers for a machine without removable devices, so types follow from the filesystem and mount
// point alone.
bool NothingRemovable(uint32_t, uint32_t) {
    return false;
}

// The memory stick of desktop.txt is the first partition of sdb (8:17).
bool StickRemovable(uint32_t major, uint32_t minor) {
    return major == 8 && minor == 17;
}

TEST(MountTableTest, DesktopTableGivesEachMountPointItsType) {
    CMountTable table(ReadFixture("desktop.txt"));
    // Vectors are compared in order, so the roots must come in this sequence. Each mount point
    // gets one closing slash, and the root stays a single "/".
    std::vector<DriveRoot> expected = {
        {"/sys/", kDriveUnknown},
        {"/proc/", kDriveUnknown},
        {"/dev/", kDriveUnknown},
        {"/dev/pts/", kDriveUnknown},
        {"/run/", kDriveRamDisk},
        {"/", kDriveFixed},
        {"/sys/fs/cgroup/", kDriveUnknown},
        {"/dev/shm/", kDriveRamDisk},
        {"/boot/efi/", kDriveFixed},
        {"/home/", kDriveFixed},
        {"/snap/core22/1122/", kDriveUnknown},
        {"/run/user/1000/", kDriveRamDisk},
        {"/run/user/1000/gvfs/", kDriveRemote},
        {"/media/sato/My Fonts/", kDriveRemovable},
        {"/media/sato/DISC 1/", kDriveCdrom},
        {"/mnt/share/", kDriveRemote},
        {"/mnt/nfs/", kDriveRemote},
        {"/mnt/remote/", kDriveRemote},
        {"/mnt/data/", kDriveFixed},
        {"/mnt/ram/", kDriveRamDisk},
    };
    EXPECT_EQ(table.ListDrives(StickRemovable), expected);
}

TEST(MountTableTest, ContainerRootIsFixedAndStackedMountPointsAppearOnce) {
    CMountTable table(ReadFixture("container.txt"));
    // The slash is added to each mount point without regard to what lies there, as
    // /etc/resolv.conf/ shows. A mount point used twice gives one root, with the type of the mount
    // on top.
    std::vector<DriveRoot> expected = {
        {"/", kDriveFixed},
        {"/proc/", kDriveUnknown},
        {"/dev/", kDriveRamDisk},
        {"/dev/pts/", kDriveUnknown},
        {"/sys/", kDriveUnknown},
        {"/sys/fs/cgroup/", kDriveUnknown},
        {"/dev/mqueue/", kDriveUnknown},
        {"/dev/shm/", kDriveRamDisk},
        {"/etc/resolv.conf/", kDriveFixed},
        // Bound from the host's disk, then covered by a memory filesystem: the top one counts.
        {"/work/", kDriveRamDisk},
        // Another container's stacked root is not this system's root.
        {"/var/lib/docker/overlay2/xy/merged/", kDriveUnknown},
    };
    EXPECT_EQ(table.ListDrives(NothingRemovable), expected);
}

TEST(MountTableTest, ClassifiesFilesystemTypes) {
    struct Case {
        const char* fsType;
        const char* mountPoint;
        bool removable;
        int expected;
    };
    // The filesystem type decides in most rows. A removable device turns ext4 from fixed to
    // removable, and an overlay is fixed only at "/", being unknown elsewhere. Plain fuse and
    // fuse.sshfs count as remote, but fuseblk is a disk. A type not recognised gives unknown, not
    // fixed.
    const Case cases[] = {
        {"ext4", "/", false, kDriveFixed},
        {"btrfs", "/home", false, kDriveFixed},
        {"fuseblk", "/mnt/windows", false, kDriveFixed},
        {"vfat", "/media/stick", true, kDriveRemovable},
        {"ext4", "/media/disk", true, kDriveRemovable},
        {"overlay", "/", false, kDriveFixed},
        {"overlay", "/merged", false, kDriveUnknown},
        {"fuse.fuse-overlayfs", "/", false, kDriveFixed},
        {"tmpfs", "/tmp", false, kDriveRamDisk},
        {"ramfs", "/ram", false, kDriveRamDisk},
        {"nfs", "/net", false, kDriveRemote},
        {"cifs", "/share", false, kDriveRemote},
        {"fuse.sshfs", "/remote", false, kDriveRemote},
        {"fuse", "/fuse", false, kDriveRemote},
        {"9p", "/host", false, kDriveRemote},
        {"iso9660", "/cdrom", false, kDriveCdrom},
        {"udf", "/dvd", false, kDriveCdrom},
        {"proc", "/proc", false, kDriveUnknown},
        {"sysfs", "/sys", false, kDriveUnknown},
        {"cgroup2", "/sys/fs/cgroup", false, kDriveUnknown},
        {"devpts", "/dev/pts", false, kDriveUnknown},
        {"squashfs", "/snap/app/1", false, kDriveUnknown},
        {"somethingnew", "/new", false, kDriveUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fsType) + " on " + c.mountPoint);
        MountEntry mount;
        mount.fsType = c.fsType;
        mount.mountPoint = c.mountPoint;
        // Ignores the device numbers, which this entry leaves unset, and gives the answer of the
        // row.
        auto lookup = [&](uint32_t, uint32_t) { return c.removable; };
        EXPECT_EQ(CMountTable::ClassifyMount(mount, lookup), c.expected);
    }
}

TEST(MountTableTest, ReadsFieldsAroundOptionalFieldsAndDecodesEscapes) {
    // Escapes are a backslash and three octal digits: 040 is a space, 011 a tab, and 134 is 64 +
    // 24 + 4 = 92, the backslash itself. The optional fields, two in the first line and none in
    // the second, end at the lone hyphen, so the type and source are found from there and not by a
    // fixed position.
    CMountTable table(
        "36 35 98:3 /sub\\134dir /mnt/a\\040b\\011c rw,noatime shared:1 master:2 - ext3 "
        "/dev/my\\040disk rw,errors=continue\n"
        "37 35 8:1 / /mnt/odd\\04 rw - xfs /dev/sda1 rw\n");
    std::vector<MountEntry> expected = {
        {98, 3, "/sub\\dir", "/mnt/a b\tc", "ext3", "/dev/my disk"},
        // An escape cut short by the end of the field is left as it stands.
        {8, 1, "/", "/mnt/odd\\04", "xfs", "/dev/sda1"},
    };
    EXPECT_EQ(table.Entries(), expected);
}

TEST(MountTableTest, PassesOverLinesWithoutTheMountInfoForm) {
    const char* lines[] = {
        "",
        "garbage",
        "36 35 98:0 / /mnt rw - ext4",              // source missing
        "36 35 98:0 / /mnt rw ext4 /dev/sda1 rw",   // no separator
        "36 35 98 / /mnt rw - ext4 /dev/sda1 rw",   // device without minor
        "36 35 x:0 / /mnt rw - ext4 /dev/sda1 rw",  // device not a number
        "36 - 98:0 / /mnt rw ext4 /dev/sda1 rw",    // separator too early
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // A good line follows each bad one, so the parser must drop the bad line alone and carry
        // on with the next.
        std::string text = std::string(line) + "\n28 1 259:2 / / rw - ext4 /dev/sda2 rw\n";
        CMountTable table(text);
        // Stops the test here if the table is empty, since the next line reads the first entry.
        ASSERT_EQ(table.Entries().size(), 1u);
        EXPECT_EQ(table.Entries()[0].mountPoint, "/");
    }
}

}  // namespace

}  // namespace tovrel
