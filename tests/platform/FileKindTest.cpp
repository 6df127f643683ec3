// What the search and the revision make of a file or folder by what Windows says of it (its
// attributes and reparse tag, as a listing or an open handle gives them): links are skipped,
// placeholders whose content is elsewhere are left unread, every other reparse point is an
// ordinary file or folder. Wine makes none of the reparse points but links, so the answers of a
// Windows machine are written out here.

#include <gtest/gtest.h>

#include "platform/FileKind.h"

namespace tovrel {

namespace {

constexpr uint32_t kArchive = 0x20;
constexpr uint32_t kPinned = 0x80000;     // kept on this disk by the cloud storage client
constexpr uint32_t kUnpinned = 0x100000;  // to be freed from this disk
constexpr uint32_t kFolder = kAttributeDirectory;
constexpr uint32_t kReparse = kAttributeReparsePoint;

// Reparse tags as Windows numbers them.
constexpr uint32_t kTagSymbolicLink = 0xA000000C;
constexpr uint32_t kTagMountPoint = 0xA0000003;  // a junction, or a volume on a folder
constexpr uint32_t kTagCloud = 0x9000001A;
constexpr uint32_t kTagCloudFolder = 0x9000601A;
constexpr uint32_t kTagDeduplicated = 0x80000013;
constexpr uint32_t kTagCompressedSystemFile = 0x80000017;

TEST(FileKindTest, LinksAreSkippedPlaceholdersUnreadOtherReparsePointsOrdinary) {
    const struct {
        const char* name;
        uint32_t attributes;
        uint32_t tag;
        FileKind kind;
    } cases[] = {
        {"plain file", kArchive, 0, FileKind::Ordinary},
        {"read-only file", kArchive | kAttributeReadOnly, 0, FileKind::Ordinary},
        {"plain folder", kFolder, 0, FileKind::Ordinary},
        {"symbolic link to a file", kArchive | kReparse, kTagSymbolicLink, FileKind::Link},
        {"symbolic link to a folder", kFolder | kReparse, kTagSymbolicLink, FileKind::Link},
        {"junction", kFolder | kReparse, kTagMountPoint, FileKind::Link},
        {"Unix link under Wine", kFolder | kReparse, 0, FileKind::Link},
        {"cloud file kept on this disk", kArchive | kReparse | kPinned, kTagCloud,
         FileKind::Ordinary},
        {"cloud file fetched once", kArchive | kReparse, kTagCloud, FileKind::Ordinary},
        {"cloud folder kept on this disk", kFolder | kReparse, kTagCloudFolder, FileKind::Ordinary},
        {"deduplicated file", kArchive | kReparse, kTagDeduplicated, FileKind::Ordinary},
        {"compressed system file", kArchive | kReparse, kTagCompressedSystemFile,
         FileKind::Ordinary},
        {"cloud placeholder", kArchive | kReparse | kUnpinned | kAttributeRecallOnDataAccess,
         kTagCloud, FileKind::Placeholder},
        {"cloud folder not yet listed", kFolder | kReparse | kAttributeRecallOnOpen,
         kTagCloudFolder, FileKind::Placeholder},
        {"offline file", kArchive | kAttributeOffline, 0, FileKind::Placeholder},
        {"link that is also offline", kArchive | kReparse | kAttributeOffline, kTagSymbolicLink,
         FileKind::Link},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(KindOfFile(each.attributes, each.tag), each.kind);
    }
}

}  // namespace

}  // namespace tovrel
