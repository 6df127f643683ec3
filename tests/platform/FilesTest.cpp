/*
 * Tries the file functions on real files in a scratch folder: reading whole or in chunks,
 * replacing, deleting and comparing identity. The reading, replacing and deleting functions answer
 * 1 for success and 0 for failure, while the identity is an optional that stays empty for a
 * missing file. The failure cases also check what is left behind, since callers may go on using
 * the buffer or the installed file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/LargeBuffer.h"
#include "platform/PathNames.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// 1792 + 1, which is 1 in eight bits. Blocks read twice or in the wrong order therefore show.
std::vector<uint8_t> CountingBytes(size_t length) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

}  // namespace

TEST(FilesTest, ReadWholeFileReadsEveryByteAndAppendsZeroPadding) {
    CScratchFolder folder;
    const struct {
        const char* name;
        size_t length;
        size_t padding;
    } cases[] = {{"empty", 0, 0}, {"empty padded", 0, 1}, {"small", 13, 1}, {"large", 3 << 20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> expected = CountingBytes(c.length);
        WriteTestFile(folder.File("f"), expected);
        std::vector<uint8_t> read;
        ASSERT_EQ(ReadWholeFile(folder.File("f"), &read, c.padding), 1);
        // The padding comes on top of the file's length, so "small" gives 13 + 1 = 14 bytes, the
        // last one zero. An empty file without padding is still a success, with an empty buffer.
        expected.resize(c.length + c.padding, 0);
        EXPECT_EQ(read, expected);
        // Into fresh memory, which is read into without being zero-filled first.
        CZeroedBuffer fresh;
        ASSERT_EQ(ReadWholeFile(folder.File("f"), &fresh, c.padding), 1);
        EXPECT_EQ(std::vector<uint8_t>(fresh.begin(), fresh.end()), expected);
    }
}

TEST(FilesTest, ReadWholeFileRefusesWhatIsNotARegularFile) {
    CScratchFolder folder;
    MakeTestFolder(folder.File("folder"));
    for (const char* name : {"missing", "folder"}) {
        SCOPED_TRACE(name);
        // Filled beforehand to show that a refused read leaves the caller's buffer alone.
        std::vector<uint8_t> untouched = {1, 2, 3};
        EXPECT_EQ(ReadWholeFile(folder.File(name), &untouched), 0);
        EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
    }
}

TEST(FilesTest, ReplaceFileSwapsInTheNewFileUnderTheOldName) {
    CScratchFolder folder;
    WriteTestFile(folder.File("installed"), {1, 1, 1, 1});
    WriteTestFile(folder.File("new"), {2, 2});
    // Taken before the rename, while the name "new" still exists. Finding it again under the old
    // name shows that the file itself was moved and its bytes were not copied into the installed
    // one.
    auto newIdentity = GetFileIdentity(folder.File("new"));

    ASSERT_EQ(RenameReplacing(folder.File("new"), folder.File("installed")), 1);
    EXPECT_EQ(ReadTestFile(folder.File("installed")), (std::vector<uint8_t>{2, 2}));
    EXPECT_FALSE(TestFileExists(folder.File("new")));
    EXPECT_EQ(GetFileIdentity(folder.File("installed")), newIdentity);

    EXPECT_EQ(RenameReplacing(folder.File("missing"), folder.File("installed")), 0);
    EXPECT_EQ(ReadTestFile(folder.File("installed")), (std::vector<uint8_t>{2, 2}));
}

TEST(FilesTest, DeleteFileAnswersWhetherThePathIsGone) {
    CScratchFolder folder;
    WriteTestFile(folder.File("f"), {1});
    EXPECT_EQ(RemoveFile(folder.File("f")), 1);
    EXPECT_FALSE(TestFileExists(folder.File("f")));
    EXPECT_EQ(RemoveFile(folder.File("f")), 1);  // already gone
    MakeTestFolder(folder.File("folder"));
    // The answer 1 means that nothing is left at the path, so a missing file counts as success. A
    // folder is not removed and gives 0.
    EXPECT_EQ(RemoveFile(folder.File("folder")), 0);
    EXPECT_TRUE(TestFileExists(folder.File("folder")));
}

TEST(FilesTest, FileIdentityTellsPathsToOneFileFromPathsToAnother) {
    CScratchFolder folder;
    WriteTestFile(folder.File("a"), {1});
    WriteTestFile(folder.File("b"), {1});
    auto a = GetFileIdentity(folder.File("a"));
    ASSERT_TRUE(a.has_value());
    // The same file by another spelling, with "./" before the name. The file "b" holds the same
    // byte as "a", so equal content must not make equal identities.
    EXPECT_EQ(GetFileIdentity(folder.Path() + "." + kPathSeparator + "a"), a);
    EXPECT_NE(GetFileIdentity(folder.File("b")), a);
    EXPECT_FALSE(GetFileIdentity(folder.File("missing")).has_value());
}

TEST(FilesTest, ReadFileInChunksHandsOverEveryByteInOrder) {
    CScratchFolder folder;
    const std::vector<uint8_t> bytes = CountingBytes(10000);
    WriteTestFile(folder.File("f"), bytes);
    for (size_t chunkSize : {size_t{1}, size_t{4096}, size_t{10000}, size_t{1} << 20}) {
        SCOPED_TRACE(chunkSize);
        std::vector<uint8_t> joined;
        size_t pieces = 0;
        ASSERT_EQ(ReadFileInChunks(folder.File("f"), chunkSize,
                                   [&](std::span<const uint8_t> chunk) {
                                       EXPECT_LE(chunk.size(), chunkSize);
                                       joined.insert(joined.end(), chunk.begin(), chunk.end());
                                       ++pieces;
                                   }),
                  1);
        EXPECT_EQ(joined, bytes);
        // The division rounds up: 10000 bytes in chunks of 4096 make (10000 + 4095) / 4096 = 3
        // pieces, the last of 1808 bytes. With a chunk of exactly 10000 the result is 1, so no
        // empty piece may follow the last full one.
        EXPECT_EQ(pieces, (bytes.size() + chunkSize - 1) / chunkSize);
    }
    MakeTestFolder(folder.File("folder"));
    for (const char* name : {"missing", "folder"}) {
        EXPECT_EQ(ReadFileInChunks(folder.File(name), 16, [](std::span<const uint8_t>) {}), 0);
    }
}

}  // namespace tovrel
