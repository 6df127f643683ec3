// Runs the tovrel-patch executable as a font maker would.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fontmodel/RevisedFontDigest.h"
#include "package/RevisedFontSum.h"
#include "platform/Files.h"
#include "support/FileErrorTexts.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/ScratchFolder.h"
#include "support/ToolRun.h"
#include "tools/patchmaker/difference/PatchMaker.h"

namespace tovrel {

namespace {

namespace fs = std::filesystem;

// Each test runs the executable as a separate process and judges it by exit status, the two output
// streams and the files left behind. googletest builds a new fixture object for each test, so a
// test starts with its own scratch folder and sees no files of another.
class TovrelPatchCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so an unbuilt tool gives
        // this one message and not a string of confusing ones.
        ASSERT_TRUE(fs::exists(TovrelPatchPath())) << "build the tovrel-patch target";
    }

    // Runs tovrel-patch with `arguments` (already quoted where needed) in the scratch folder.
    ToolRun Run(const std::string& arguments) {
        // Relative names in `arguments`, such as out.pa, therefore land in scratch_, where the
        // tests look for them.
        return RunTovrelPatch(arguments, scratch_.string());
    }

    std::vector<std::string> ScratchFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order; sorting lets the tests compare with a
        // literal list in byte order. Subfolders are listed by name but not entered.
        std::sort(names.begin(), names.end());
        return names;
    }

    CScratchFolder folder_;
    // Must stay declared after folder_: members are initialized in declaration order, and this
    // initializer calls folder_.Path().
    const fs::path scratch_{folder_.Path()};
};

const std::string kOld = FixtureFontPath("old", "ExampleSans-Regular");
const std::string kNew = FixtureFontPath("new", "ExampleSans-Regular");

// Exit status 2 stands for a wrong command line. The operands here name files that do not exist,
// yet the usage error is what gets reported.
TEST_F(TovrelPatchCommandTest, HelpAndUsageErrors) {
    struct Case {
        const char* arguments;
        int status;
        const char* expectedOut;  // part of stdout, or null
        const char* expectedErr;  // part of stderr, or null
    } cases[] = {
        {"--help", 0, "  make OLD.otf NEW.otf -o OUT.pa [--no-sum]\n", nullptr},
        {"make --help", 0, "usage: tovrel-patch make", nullptr},
        {"info --help", 0, "--json", nullptr},
        {"", 2, nullptr, "no command given"},
        {"frobnicate", 2, nullptr, "unknown command 'frobnicate'"},
        {"make a.otf", 2, nullptr, "usage: tovrel-patch make OLD.otf NEW.otf -o OUT.pa [--no-sum]"},
        {"make a.otf b.otf", 2, nullptr, "missing -o OUT.pa"},
        {"make a.otf b.otf -o", 2, nullptr, "option '-o' needs a value"},
        {"info", 2, nullptr, "expected one patch"},
        {"info --verbose x.pa", 2, nullptr, "unknown option '--verbose'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // A null expectation becomes the empty string, which find() locates at position 0, so the
        // check on that stream passes by itself.
        const std::string expectedOut = c.expectedOut ? c.expectedOut : "";
        const std::string expectedErr = c.expectedErr ? c.expectedErr : "";
        EXPECT_NE(run.out.find(expectedOut), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(expectedErr), std::string::npos) << run.err;
        // Ties the streams to the status: stderr is empty exactly when the command succeeds.
        EXPECT_EQ(run.err.empty(), c.status == 0) << run.err;
    }
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
}

// Checks the command against the library: the same digest and patch are computed in this process
// and must equal what the tool printed and wrote.
TEST_F(TovrelPatchCommandTest, MakeWritesThePatchThatInfoDescribes) {
    std::vector<uint8_t> oldImage, newImage, written, writtenSum;
    ASSERT_TRUE(ReadWholeFile(kOld, &oldImage) && ReadWholeFile(kNew, &newImage));
    const RevisedFontDigest digest = ComputeRevisedFontDigest(newImage).value();
    const std::string digestText = DescribeRevisedFontDigest(digest);

    ToolRun made = Run("make '" + kOld + "' '" + kNew + "' -o out.pa");
    EXPECT_EQ(made.status, 0) << made.err;
    // The sizes and table counts are pinned to the fixture fonts, so a change to those fonts or to
    // the patch encoding has to be carried over here.
    EXPECT_EQ(made.out, "out.pa: 2077 bytes, 6 of 15 tables changed\nout.pa.sum: " + digestText +
                            " of the revised font (4480 bytes), proved on a copy of " + kOld +
                            "\n");
    // The copy on which the digest was proved must not remain in the output folder.
    EXPECT_EQ(ScratchFiles(), (std::vector<std::string>{"out.pa", "out.pa.sum"}));

    ASSERT_TRUE(ReadWholeFile((scratch_ / "out.pa").string(), &written) &&
                ReadWholeFile((scratch_ / "out.pa.sum").string(), &writtenSum));
    MadePatch expected;
    MakerMessage refusal;
    ASSERT_TRUE(MakePatch(oldImage, newImage, &expected, &refusal));
    EXPECT_EQ(written, expected.bytes);
    // The digest file joins two things: the digest of the new release and the identity of the old
    // one. Encoding them in this process checks both at once.
    EXPECT_EQ(writtenSum, EncodeRevisedFontSum(digest, ComputeReleaseIdentity(oldImage)));

    ToolRun info = Run("info out.pa");
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("font name:       Example Sans Regular"), std::string::npos);
    // The stamp counts seconds from the start of 1904: 0xE654F100 is 3864326400, or 44726 whole
    // days, which gives 15 June 2026.
    EXPECT_NE(info.out.find("date stamp:      2026-06-15 (00000000E654F100)"), std::string::npos);
    EXPECT_NE(info.out.find("loads:           yes"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("digest file:     out.pa.sum: " + digestText + ", 4480 bytes\n"),
              std::string::npos)
        << info.out;
    ToolRun json = Run("info --json out.pa");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"loads\": true"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"tag\": \"head\", \"dirIndex\": 7, \"orderIndex\": 0"),
              std::string::npos);
    // The two closing braces are part of the match, so "sum" must be the last member of the object
    // that holds it.
    EXPECT_NE(json.out.find("\"sum\": {\"path\": \"out.pa.sum\", \"reads\": true, \"algorithm\": "
                            "\"XXH3-128\", \"length\": 4480, \"digest\": \"" +
                            RevisedFontDigestHex(digest) + "\"}}"),
              std::string::npos)
        << json.out;

    // The output may also come as a third operand.
    EXPECT_EQ(Run("make '" + kOld + "' '" + kNew + "' again.pa").status, 0);
    EXPECT_EQ(ReadTestText((scratch_ / "again.pa").string()),
              ReadTestText((scratch_ / "out.pa").string()));
}

TEST_F(TovrelPatchCommandTest, MakeWritesNoDigestItCannotProve) {
    // A stale digest file goes with --no-sum, and info then says revisions are not proved.
    std::ofstream(scratch_ / "out.pa.sum") << "stale";
    // Without the removal, info would find the stale file beside the new patch and take it for
    // that patch's digest.
    ToolRun made = Run("make --no-sum '" + kOld + "' '" + kNew + "' -o out.pa");
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("out.pa.sum: removed (left from an earlier run)"), std::string::npos);
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{"out.pa"});
    EXPECT_NE(Run("info out.pa")
                  .out.find("digest file:     none: revisions with this patch are "
                            "not proved"),
              std::string::npos);

    // A new release whose 'cmap' checksum is wrong: the program's revision writes the right
    // one, so it is not that release and no digest can prove it.
    std::vector<uint8_t> newImage;
    ASSERT_TRUE(ReadWholeFile(kNew, &newImage));
    // An sfnt font has a 12-byte header and then 16-byte table records: tag, checksum at +4,
    // offset, length. With 15 tables the last record starts at 12 + 16 * 14 = 236. Flipping one
    // bit of the checksum leaves the table data as it was.
    for (size_t record = 12; record < 12 + 16 * 15; record += 16) {
        if (std::string(newImage.begin() + record, newImage.begin() + record + 4) == "cmap") {
            newImage[record + 4] ^= 0x10;
        }
    }
    std::ofstream((scratch_ / "odd.otf").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(newImage.data()),
               static_cast<std::streamsize>(newImage.size()));
    std::ofstream(scratch_ / "out.pa.sum") << "stale";
    made = Run("make '" + kOld + "' odd.otf -o out.pa");
    // A digest that cannot be proved is a warning: the status stays 0 and the patch is kept,
    // though stderr is not empty.
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err,
              "tovrel-patch: warning: out.pa.sum: not written: the program's revision of "
              "a copy of " +
                  kOld +
                  " (result 1) is not odd.otf outside the per-copy bytes; revisions "
                  "with the patch are not proved\n");
    // The stale out.pa.sum must be gone even though no new one replaces it.
    EXPECT_EQ(ScratchFiles(), (std::vector<std::string>{"odd.otf", "out.pa"}));
}

// Status 1 stands for a command line that is well formed but cannot be carried out. The file
// out.pa holds a known text beforehand, so any early write to it would show at the end.
TEST_F(TovrelPatchCommandTest, FailuresNameTheFileAndLeaveTheOutputAsItWas) {
    std::ofstream(scratch_ / "out.pa") << "previous";
    // A header that announces one table record, and no record.
    std::string cut = "QZTP" + std::string(49, '\0');
    // Byte 44 is the table count. The file is 4 + 49 = 53 bytes long, just the header, so the
    // announced record would start at its very end.
    cut[44] = 1;
    std::ofstream(scratch_ / "cut.pa") << cut;
    // Sparse files far larger than any font or patch: refused by their size, never read whole.
    for (const char* huge : {"huge.otf", "huge.pa"}) {
        std::ofstream(scratch_ / huge) << "OTTO";
        // The shift needs a 64-bit operand, as 4 << 30 does not fit a 32-bit int. The result is
        // 4294967296, the size quoted in hugeText.
        fs::resize_file(scratch_ / huge, uint64_t{4} << 30);
    }
    // The check case needs a valid patch, so that the huge font is what gets refused. With
    // --no-sum no good.pa.sum appears in the final file list.
    ASSERT_EQ(Run("make '" + kOld + "' '" + kNew + "' -o good.pa --no-sum").status, 0);
    const std::string hugeText = "cannot be read: it holds 4294967296 bytes, more than ";
    struct Case {
        std::string arguments;
        std::string expectedErr;  // the whole of stderr
    } cases[] = {
        {"make missing.otf '" + kNew + "' -o out.pa",
         "tovrel-patch: missing.otf: cannot be read: " + MissingFileText() + "\n"},
        {"make '" + kOld + "' '" + kOld + "' -o out.pa",
         "tovrel-patch: " + kOld +
             ": has the same fontRevision and fifth name record as the old release, so revised "
             "copies would be taken for the old release and revised again\n"},
        {"make '" + kOld + "' '" + kNew + "' -o no/such/folder/out.pa",
         "tovrel-patch: no/such/folder/out.pa: cannot create a file in its folder\n"},
        {"make '" + kOld + "' '" + kNew + "' -o '" + kOld + "'",
         "tovrel-patch: " + kOld + ": is one of the releases; choose another output\n"},
        {"info '" + kOld + "'", "tovrel-patch: " + kOld + ": is not a patch (no \"QZTP\" magic)\n"},
        {"info cut.pa",
         "tovrel-patch: cut.pa: does not pass the checks of the patch reader: its table records "
         "run past its end (53 bytes): the file is incomplete\n"},
        {"make huge.otf '" + kNew + "' -o out.pa",
         "tovrel-patch: huge.otf: " + hugeText + "268435456\n"},
        {"check huge.pa '" + kOld + "'", "tovrel-patch: huge.pa: " + hugeText + "536870912\n"},
        {"check good.pa huge.otf", "tovrel-patch: huge.otf: " + hugeText + "any font revised\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.expectedErr);
    }
    EXPECT_EQ(ReadTestText((scratch_ / "out.pa").string()), "previous");
    // Also shows that no failed case left a digest file or a partial output.
    EXPECT_EQ(ScratchFiles(),
              (std::vector<std::string>{"cut.pa", "good.pa", "huge.otf", "huge.pa", "out.pa"}));
}

TEST_F(TovrelPatchCommandTest, InfoSaysWhyALengthOrADateCannotBeRight) {
    ASSERT_EQ(Run("make '" + kOld + "' '" + kNew + "' -o out.pa").status, 0);
    std::vector<uint8_t> patch;
    ASSERT_TRUE(ReadWholeFile((scratch_ / "out.pa").string(), &patch));
    // The length is stored big-endian in bytes 40 to 43: 4480 is 00 00 11 80. The first byte is
    // widened to uint32_t because shifting a promoted int by 24 could reach its sign bit.
    const uint32_t length =
        uint32_t{patch[40]} << 24 | patch[41] << 16 | patch[42] << 8 | patch[43];
    // Runs info on the patch with `edit` applied.
    auto infoOf = [&](const std::function<void(std::vector<uint8_t>&)>& edit, const char* flags) {
        // Works on a fresh copy, so that edits do not add up from call to call.
        std::vector<uint8_t> edited = patch;
        edit(edited);
        std::ofstream(scratch_ / "edited.pa", std::ios::binary)
            .write(reinterpret_cast<const char*>(edited.data()),
                   static_cast<std::streamsize>(edited.size()));
        return Run(std::string("info ") + flags + " edited.pa");
    };

    // One byte changed: a revised file of over 1 GiB.
    ToolRun info = infoOf([](auto& p) { p[40] = 0x40; }, "");
    // info still prints its whole report on stdout when the patch would not load; the status alone
    // turns to 1. Setting the top byte to 0x40 adds 0x40000000 to the length, as that byte was 0.
    EXPECT_EQ(info.status, 1);
    EXPECT_NE(info.out.find("loads:           no: its newFileLength is " +
                            std::to_string(length + 0x40000000u) + " but its last table ends at " +
                            std::to_string(length) +
                            " (rounded up to 4); the revision stops with code 7\n"),
              std::string::npos)
        << info.out;

    // 'head' dates from 1904 to the last second of 9999 are dates; other stamps print as their
    // value.
    auto stamped = [](uint64_t stamp) {
        // Captures `stamp` by value, since the returned lambda outlives the call that made it.
        return [stamp](std::vector<uint8_t>& p) {
            // Writes the stamp big-endian into bytes 45 to 52: i = 0 takes the top byte (shift
            // 56), i = 7 the lowest (shift 0).
            for (int i = 0; i < 8; ++i) p[45 + i] = static_cast<uint8_t>(stamp >> (56 - 8 * i));
        };
    };
    constexpr uint64_t kLastSecondOf9999 = 0x0000003B7C19F1FF;
    EXPECT_NE(infoOf(stamped(kLastSecondOf9999), "").out.find("9999-12-31 23:59:59"),
              std::string::npos);
    // The edges are one second too late, the sign bit alone, and all bits set. The third value
    // matters to signed arithmetic: subtracting the 2082844800 seconds between 1904 and 1970 would
    // pass the least 64-bit integer by one.
    for (const uint64_t stamp : {kLastSecondOf9999 + 1, uint64_t{0x8000000000000000},
                                 uint64_t{0x800000007C25B07F}, ~uint64_t{0}}) {
        // Sixteen digits and the terminating null.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(stamp));
        SCOPED_TRACE(hex);
        info = infoOf(stamped(stamp), "");
        // Unlike a wrong length, an odd date does not stop the patch from loading, so the status
        // stays 0.
        EXPECT_EQ(info.status, 0);
        EXPECT_NE(info.out.find("date stamp:      " + std::string(hex) +
                                " (no date of the years 1904 to 9999)\n"),
                  std::string::npos)
            << info.out;
        EXPECT_NE(infoOf(stamped(stamp), "--json").out.find("\"date\": \"" + std::string(hex)),
                  std::string::npos);
    }
}

}  // namespace

}  // namespace tovrel
