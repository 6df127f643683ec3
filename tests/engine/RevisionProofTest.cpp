// The engine proves every revision with the revised-font digest the package carries for the
// patch, before it writes anything: a revised font that is not the maker's release is refused
// with code 1 and the installed font stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "fontmodel/RevisedFontDigest.h"
#include "package/RevisedFontSum.h"
#include "support/ByteVectorBuilder.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "support/TestPackage.h"
#include "tools/patchmaker/difference/PatchMaker.h"

namespace tovrel {

namespace {

const char* const kFontNames[] = {"ExampleSans-Regular", "ExampleSans-Bold", "ExampleSerif-Regular",
                                  "ExampleSerif-Bold"};

std::vector<uint8_t> PatchMadeFor(const std::string& name) {
    MadePatch patch;
    MakerMessage refusal;
    EXPECT_EQ(
        MakePatch(ReadFixtureFont("old", name), ReadFixtureFont("new", name), &patch, &refusal), 1)
        << refusal.text;
    return patch.bytes;
}

RevisedFontDigest NewReleaseDigest(const std::string& name) {
    return ComputeRevisedFontDigest(ReadFixtureFont("new", name)).value();
}

// Where the difference block of `tag`'s record starts in `patch`.
size_t BlockOf(const std::vector<uint8_t>& patch, const std::string& tag) {
    for (size_t record = 53; record + 18 <= patch.size(); record += 18) {
        if (std::string(patch.begin() + record, patch.begin() + record + 4) == tag) {
            return ReadBigEndian32(patch, record + 6);
        }
    }
    ADD_FAILURE() << "no record " << tag;
    return 0;
}

// The patch with the first literal byte of its 'CFF ' block flipped.
std::vector<uint8_t> WithLiteralFlipped(std::vector<uint8_t> patch) {
    const size_t block = BlockOf(patch, "CFF ");
    const size_t inserts = block + 4 + 12 * ReadBigEndian32(patch, block);
    patch.at(inserts + 4 + 8) ^= 0x40;
    return patch;
}

// The patch with the longest copy chunk of its 'CFF ' block taking its bytes from one byte
// earlier in the installed table.
std::vector<uint8_t> WithCopyChunkMoved(std::vector<uint8_t> patch) {
    const size_t block = BlockOf(patch, "CFF ");
    size_t longest = 0;
    for (size_t k = 0, chunk = block + 4; k < ReadBigEndian32(patch, block); ++k, chunk += 12) {
        const bool movable = ReadBigEndian32(patch, chunk) > 0;
        if (movable && (longest == 0 ||
                        ReadBigEndian32(patch, chunk + 4) > ReadBigEndian32(patch, longest + 4))) {
            longest = chunk;
        }
    }
    WriteBigEndian32(&patch, longest, ReadBigEndian32(patch, longest) - 1);
    return patch;
}

std::string Utf16(const std::string& ascii) {
    return Utf16BigEndian(ascii);
}

// `font` with the serial `from` in its nameID 13 strings replaced by `to`: the 'name' table
// keeps its records and the order of its strings, the strings after a changed one move, and
// the file is laid out again with the tables in directory order.
std::vector<uint8_t> WithSerial(const std::vector<uint8_t>& font, const std::string& from,
                                const std::string& to) {
    const FixtureTableRecord nameEntry = FindFixtureTable(font, "name").value();
    const std::vector<uint8_t> table(font.begin() + nameEntry.offset,
                                     font.begin() + nameEntry.offset + nameEntry.length);
    const uint16_t count = ReadBigEndian16(table, 2);
    const size_t storage = ReadBigEndian16(table, 4);
    // Every stored string once, by its offset and length, and whether it is a serial string.
    std::map<std::pair<uint16_t, uint16_t>, bool> strings;
    for (size_t k = 0; k < count; ++k) {
        const size_t record = 6 + 12 * k;
        strings[{ReadBigEndian16(table, record + 10), ReadBigEndian16(table, record + 8)}] |=
            ReadBigEndian16(table, record + 6) == 13;
    }
    std::vector<uint8_t> newStorage;
    std::map<std::pair<uint16_t, uint16_t>, std::pair<uint16_t, uint16_t>> moved;
    for (const auto& [place, serial] : strings) {
        std::string text(table.begin() + storage + place.first,
                         table.begin() + storage + place.first + place.second);
        for (const auto& [old, now] : {std::pair(from, to), std::pair(Utf16(from), Utf16(to))}) {
            if (const size_t at = text.find(old); serial && at != std::string::npos) {
                text.replace(at, old.size(), now);
            }
        }
        moved[place] = {static_cast<uint16_t>(newStorage.size()),
                        static_cast<uint16_t>(text.size())};
        newStorage.insert(newStorage.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> newTable(table.begin(), table.begin() + storage);
    for (size_t k = 0; k < count; ++k) {
        const size_t record = 6 + 12 * k;
        const auto& [offset, length] =
            moved[{ReadBigEndian16(table, record + 10), ReadBigEndian16(table, record + 8)}];
        WriteBigEndian16(&newTable, record + 8, length);
        WriteBigEndian16(&newTable, record + 10, offset);
    }
    newTable.insert(newTable.end(), newStorage.begin(), newStorage.end());

    CFontImageBuilder builder;
    for (const FixtureTableRecord& entry : FixtureTableRecords(font)) {
        std::vector<uint8_t> bytes(font.begin() + entry.offset,
                                   font.begin() + entry.offset + entry.length);
        if (entry.tag == "head") std::fill_n(bytes.begin() + 8, 4, 0);
        builder.AddTable(entry.tag, entry.tag == "name" ? newTable : bytes);
    }
    return builder.Build();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class RevisionProofTest : public testing::Test {
  protected:
    // Installs `font` as <name>.otf, revises it with `patch` and `sum`, and answers the result
    // code; *proof receives the engine's proof.
    int Revise(const std::string& name, const std::vector<uint8_t>& font,
               const std::vector<uint8_t>& patch, const std::optional<RevisedFontDigest>& sum,
               RevisionProof* proof) {
        path_ = installFolder_.File(name + ".otf");
        WriteTestFile(path_, font);
        CTestPackage package;
        package.AddTarget(name, patch,
                          sum ? std::optional(EncodeRevisedFontSum(*sum)) : std::nullopt);
        COpenTypeManager manager(package.Resources(), package.CCatalogue());
        const int result = manager.ReviseFont(path_, nullptr, nullptr, 1, 0);
        *proof = manager.proof;
        return result;
    }

    std::vector<uint8_t> Installed() const { return ReadTestFile(path_); }

    CScratchFolder installFolder_;
    CScratchFolder temporaryFolder_;
    CTemporaryFolderOverride temporaryOverride_{temporaryFolder_.Path()};
    std::string path_;
};

}  // namespace

TEST_F(RevisionProofTest, EveryCustomerCopyRevisesAndIsProved) {
    for (const std::string name : kFontNames) {
        SCOPED_TRACE(name);
        RevisionProof proof = RevisionProof::NotReached;
        const std::vector<uint8_t> patch = PatchMadeFor(name);
        ASSERT_EQ(
            Revise(name, ReadFixtureFont("customer", name), patch, NewReleaseDigest(name), &proof),
            kReviseOk);
        EXPECT_EQ(proof, RevisionProof::Proved);
        EXPECT_EQ(ComputeRevisedFontDigest(Installed()), NewReleaseDigest(name));

        // A package without digests revises as well, unproved.
        ASSERT_EQ(Revise(name, ReadFixtureFont("customer", name), patch, std::nullopt, &proof),
                  kReviseOk);
        EXPECT_EQ(proof, RevisionProof::NoDigest);
        EXPECT_EQ(ComputeRevisedFontDigest(Installed()), NewReleaseDigest(name));
    }
}

TEST_F(RevisionProofTest, ARevisionThatIsNotTheMakersReleaseIsRefusedBeforeAnythingIsWritten) {
    const std::string name = "ExampleSerif-Regular";
    const std::vector<uint8_t> patch = PatchMadeFor(name);
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const struct {
        const char* what;
        std::vector<uint8_t> patch;
        std::vector<uint8_t> font;
        std::string digestOf;  // the release whose digest the package carries
        bool mayRevise;        // the patch may serve this copy exactly; the proof then says so
    } cases[] = {
        {"a literal byte flipped", WithLiteralFlipped(patch), customer, name, false},
        {"a copy chunk moved", WithCopyChunkMoved(patch), customer, name, false},
        {"the digest of another release", patch, customer, "ExampleSerif-Bold", false},
        {"serials one digit longer", patch, WithSerial(customer, "418209", "4182091"), name, true},
        {"serials one digit shorter", patch, WithSerial(customer, "418209", "41820"), name, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RevisedFontDigest digest = NewReleaseDigest(c.digestOf);
        RevisionProof proof = RevisionProof::NotReached;
        const int result = Revise(name, c.font, c.patch, digest, &proof);
        if (c.mayRevise && result == kReviseOk) {
            EXPECT_EQ(proof, RevisionProof::Proved);
            EXPECT_EQ(ComputeRevisedFontDigest(Installed()), digest);
        } else {
            EXPECT_EQ(result, kReviseFontUnusable);
            EXPECT_EQ(proof, RevisionProof::Differs);
            EXPECT_EQ(Installed(), c.font);
        }
        EXPECT_EQ(FolderEntries(installFolder_.Path()).size(), 1u);
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
    }
}

TEST_F(RevisionProofTest, ASerialOfTheSameLengthInAnotherLayoutIsStillProved) {
    // The copy's tables stand in another order in the file; only their contents matter.
    const std::string name = "ExampleSans-Bold";
    RevisionProof proof = RevisionProof::NotReached;
    EXPECT_EQ(Revise(name, WithSerial(ReadFixtureFont("customer", name), "418208", "990001"),
                     PatchMadeFor(name), NewReleaseDigest(name), &proof),
              kReviseOk);
    EXPECT_EQ(proof, RevisionProof::Proved);
}

TEST_F(RevisionProofTest, ADigestFileThatDoesNotReadMakesThePatchUnusable) {
    const std::string name = "ExampleSans-Regular";
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    path_ = installFolder_.File(name + ".otf");
    WriteTestFile(path_, customer);
    CTestPackage package;
    std::vector<uint8_t> sum = EncodeRevisedFontSum(NewReleaseDigest(name));
    sum[5] = 2;  // version 2
    package.AddTarget(name, PatchMadeFor(name), sum);
    COpenTypeManager manager(package.Resources(), package.CCatalogue());
    EXPECT_EQ(manager.ReviseFont(path_, nullptr, nullptr, 1, 0), kRevisePatchUnusable);
    EXPECT_EQ(Installed(), customer);
    EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
}

}  // namespace tovrel
