/*
 * Creates files in scratch folders through CWritableFile and reads them back by other means.
 * Creation has three outcomes, and the tests tell a name already in use from a place where no file
 * can be made. The later calls answer 1 or 0, and give 0 on an object that holds no open file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FolderHandle.h"
#include "platform/WritableFile.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

TEST(WritableFileTest, CreatesANewFileAndWritesAllBytes) {
    CScratchFolder folder;
    std::vector<uint8_t> bytes(5 << 20);
    // 253 shares no factor with a power of two, so a block of such a size written twice or out of
    // order would change the bytes.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 253);

    CWritableFile file;
    ASSERT_EQ(file.CreateExclusive(folder.File("out"), FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created);
    EXPECT_EQ(file.Write(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(file.Write(bytes.data(), 0), 1);
    EXPECT_EQ(file.Flush(), 1);
    EXPECT_EQ(file.Close(), 1);
    // Closing again counts as success, unlike writing after the close.
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(ReadTestFile(folder.File("out")), bytes);
    EXPECT_EQ(file.Write(bytes.data(), 1), 0);  // closed
}

TEST(WritableFileTest, NeverOpensWhatAlreadyHasTheName) {
    CScratchFolder folder;
    WriteTestFile(folder.File("existing"), {7});
    MakeTestFolder(folder.File("folder"));

    for (const char* name : {"existing", "folder"}) {
        SCOPED_TRACE(name);
        CWritableFile file;
        EXPECT_EQ(file.CreateExclusive(folder.File(name), FileAccess::OwnerOnly),
                  CWritableFile::CreateResult::NameTaken);
        EXPECT_FALSE(file.IsOpen());
    }
    // The refused creation must not have emptied the file either.
    EXPECT_EQ(ReadTestFile(folder.File("existing")), (std::vector<uint8_t>{7}));
}

TEST(WritableFileTest, CreateFailsWhereNoFileCanBeMade) {
    CScratchFolder folder;
    WriteTestFile(folder.File("plain"), {1});
    // One parent folder does not exist, and the other is a plain file.
    for (const char* name : {"missing/out", "plain/out"}) {
        SCOPED_TRACE(name);
        CWritableFile file;
        EXPECT_EQ(file.CreateExclusive(folder.File(name), FileAccess::OwnerOnly),
                  CWritableFile::CreateResult::Failed);
        EXPECT_EQ(file.Write(reinterpret_cast<const uint8_t*>("x"), 1), 0);
        EXPECT_EQ(file.Flush(), 0);
    }
}

TEST(WritableFileTest, TakesNoAccessFromAFileThatIsMissing) {
    CScratchFolder folder;
    CFolderHandle handle;
    ASSERT_EQ(handle.OpenFolder(folder.Path()), 1);
    CWritableFile file;
    ASSERT_EQ(file.CreateExclusiveIn(handle, "copy", FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created);
    // The open copy does not help: access can only be taken from a file found in the handle's
    // folder.
    EXPECT_EQ(file.TakeAccessOf(handle, "missing"), 0);
}

}  // namespace tovrel
