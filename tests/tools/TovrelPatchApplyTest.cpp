// Runs `tovrel-patch apply` and `tovrel-patch check` as a font maker would, on the fixture
// fonts and a patch made by `tovrel-patch make`.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ByteVectorBuilder.h"
#include "support/FileErrorTexts.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"
#include "support/ReleaseVariants.h"
#include "support/ScratchFolder.h"
#include "support/TestLinks.h"
#include "support/ToolRun.h"

namespace tovrel {

namespace {

namespace fs = std::filesystem;

std::string Font(const std::string& release, const std::string& name = "ExampleSans-Regular") {
    return FixtureFontPath(release, name);
}

// Gives each test its own scratch folder with a freshly made patch and the digest file that `make`
// writes beside it. Tests may therefore overwrite, move or remove these without touching each
// other, but those that count the folder's entries must include both files.
class TovrelPatchApplyTest : public testing::Test {
  protected:
    // The assertions are fatal, and GoogleTest does not run a test's body after a fatal failure in
    // SetUp. A missing tool or a failed `make` is thus reported once, here, and not as a string of
    // unrelated failures.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(TovrelPatchPath())) << "build the tovrel-patch target";
        ASSERT_EQ(
            Run("make '" + Font("old") + "' '" + Font("new") + "' -o '" + patch_ + "'").status, 0);
    }

    // The tool runs inside the scratch folder, so a relative name such as other.pa or out.otf in
    // the arguments lands there and is removed from the way of other tests.
    ToolRun Run(const std::string& arguments) { return RunTovrelPatch(arguments, work_.Path()); }

    // Must stay declared before patch_, whose initializer calls work_.File: members are
    // initialized in the order of their declaration.
    CScratchFolder work_;
    const std::string patch_ = work_.File("ExampleSans-Regular.pa");
};

}  // namespace

TEST_F(TovrelPatchApplyTest, ApplyRevisesACopyAndLeavesTheInstalledFont) {
    const std::string out = work_.File("Revised.otf");
    // Read before the run, so that the comparison afterwards shows the installed font kept its
    // bytes.
    const std::vector<uint8_t> customer = ReadTestFile(Font("customer"));
    const ToolRun run = Run("apply '" + patch_ + "' '" + Font("customer") + "' -o '" + out + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole of standard output is compared, so an added or reordered line fails here. The
    // progress text goes to standard error and is only searched for.
    EXPECT_EQ(run.out, out + ": result 0: revised, installed and verified\n" + out +
                           ": proved: the revised font has the digest in " + patch_ + ".sum\n");
    EXPECT_NE(run.err.find("100% テンポラリフォルダからファイルをコピーしています。"),
              std::string::npos);
    EXPECT_EQ(ReadTestFile(Font("customer")), customer);

    const std::vector<uint8_t> revised = ReadTestFile(out);
    EXPECT_EQ(revised.size(), ReadTestFile(Font("new")).size());
    // OpenType sets the adjustment in 'head' so that the 32-bit words of a complete font add up to
    // 0xB1B0AFBA. A table changed without recomputing the adjustment would break this sum.
    EXPECT_EQ(WordSum(revised, 0, revised.size()), 0xB1B0AFBAu);
    // The serial belongs to the customer's copy, so finding it in the output shows that the
    // revision carried the customer's own text over and did not just produce the new release.
    const std::string serial = "License serial 418207.";
    EXPECT_NE(std::search(revised.begin(), revised.end(), serial.begin(), serial.end()),
              revised.end());

    // A revised font is no longer a candidate for the same patch, because its fontRevision has
    // moved on. The value is 16.16 fixed point: 0x00010042 is 1 + 66/65536, about 1.001.
    const ToolRun check = Run("check '" + patch_ + "' '" + out + "'");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("its fontRevision is 1.001 (0x00010042); the patch is for 1.000 "
                             "(0x00010000)"),
              std::string::npos)
        << check.out;
}

TEST_F(TovrelPatchApplyTest, TheDigestFileBesideThePatchProvesOrRefusesTheRevision) {
    const std::string sum = patch_ + ".sum";
    const std::string out = work_.File("Out.otf");
    const std::string apply = "apply '" + patch_ + "' '" + Font("customer") + "' -o '" + out + "'";
    const std::string check = "check '" + patch_ + "' '" + Font("customer") + "'";
    ASSERT_EQ(Run("make '" + Font("old", "ExampleSerif-Bold") + "' '" +
                  Font("new", "ExampleSerif-Bold") + "' -o other.pa")
                  .status,
              0);
    const std::vector<uint8_t> ownSum = ReadTestFile(sum);
    // The relative name given to `make` above is found again through work_.File, as the tool ran
    // in that folder.
    const std::vector<uint8_t> otherSum = ReadTestFile(work_.File("other.pa.sum"));
    // The other patch's digest as version 1, without its old release's identity.
    std::vector<uint8_t> otherDigestOnly(otherSum.begin(), otherSum.begin() + 32);
    // With the identity gone the tool can compare only the digest of the finished revision, so
    // this row is refused after a trial revision. The row with the complete file is refused
    // earlier, as a look-alike.
    otherDigestOnly[5] = 1;
    // Both commands must end with the same status in a row, since check makes a trial revision to
    // foretell what apply would do. A missing digest file is no failure: the revision goes ahead
    // and is reported as not proved.
    const struct {
        const char* what;
        std::vector<uint8_t> sum;  // empty: no digest file
        int status;
        std::string applyOut, checkOut, err;  // parts of what apply and check write
    } cases[] = {
        {"its own digest", ownSum, 0, "proved: the revised font has the digest in " + sum,
         "  its revision: result 0: revised, installed and verified\n  proved:", ""},
        {"no digest file",
         {},
         0,
         "not proved: there is no " + sum + " beside the patch",
         "  not proved: there is no",
         ""},
        {"another patch's digest", otherDigestOnly, 1,
         "result 1: the installed font cannot be read or is not the release",
         "  refused: the revised font differs from the digest in " + sum +
             ", so this copy is not one the patch can revise",
         ""},
        {"another patch's digest and old release", otherSum, 1,
         "result 1: the installed font cannot be read or is not the release",
         "  it is a look-alike: its full name and fontRevision are the release's, but 'CFF '", ""},
        {"not a digest file",
         {'j', 'u', 'n', 'k'},
         1,
         "",
         "",
         sum + ": is not a revised-font digest file (32 bytes or more beginning with \"TVSM\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row sets the digest file anew, so no row depends on what the one before it left.
        // Removing a file that is already gone is not an error for fs::remove.
        if (c.sum.empty()) {
            fs::remove(sum);
        } else {
            WriteTestFile(sum, c.sum);
        }
        const ToolRun applied = Run(apply);
        EXPECT_EQ(applied.status, c.status);
        EXPECT_NE(applied.out.find(c.applyOut), std::string::npos) << applied.out;
        EXPECT_NE(applied.err.find(c.err), std::string::npos) << applied.err;
        // The output may exist only after a success; a refused revision must not leave a partial
        // or unproved font behind.
        EXPECT_EQ(TestFileExists(out), c.status == 0);
        // Cleared before check runs and before the next row, so an output found later can only
        // come from that row's own apply. It also keeps the output out of the final count.
        fs::remove(out);

        const ToolRun checked = Run(check);
        EXPECT_EQ(checked.status, c.status);
        EXPECT_NE(checked.out.find(c.checkOut), std::string::npos) << checked.out;
        EXPECT_NE(checked.err.find(c.err), std::string::npos) << checked.err;
    }
    // The trial revisions of check leave nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(work_.Path()), fs::directory_iterator()), 4);
}

// The extension is compared without regard to case, and the result line must repeat the name as it
// was given, with its capitals.
TEST_F(TovrelPatchApplyTest, ApplyTakesAnOutputNamedOtfInAnyCase) {
    const std::string out = work_.File("Revised.OTF");
    const ToolRun run = Run("apply '" + patch_ + "' '" + Font("customer") + "' -o '" + out + "'");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(out + ": result 0: revised, installed and verified\n"),
              std::string::npos)
        << run.out;
}

TEST_F(TovrelPatchApplyTest, ApplyFailuresLeaveNoOutput) {
    WriteTestFile(work_.File("notapatch.pa"), {'n', 'o'});
    // Status 2 marks a command line that is refused, such as a wrong extension or a repeated -o.
    // Status 1 marks a run whose patch or font cannot be read or does not fit.
    const struct {
        const char* what;
        std::string arguments;
        int status;
        std::string expected;  // part of stdout and stderr
    } cases[] = {
        {"font of another release",
         "apply '" + patch_ + "' '" + Font("new") + "' -o '" + work_.File("Out.otf") + "'", 1,
         "result 1: the installed font cannot be read or is not the release"},
        {"not a patch",
         "apply '" + work_.File("notapatch.pa") + "' '" + Font("customer") + "' -o '" +
             work_.File("Out.otf") + "'",
         1, "is not a patch"},
        {"output not named .otf",
         "apply '" + patch_ + "' '" + Font("customer") + "' -o '" + work_.File("Out.ttf") + "'", 2,
         "usage: tovrel-patch apply PATCH INSTALLED.otf -o OUT.otf"},
        {"no output", "apply '" + patch_ + "' '" + Font("customer") + "'", 2, "missing -o"},
        {"missing font",
         "apply '" + patch_ + "' '" + work_.File("none.otf") + "' -o '" + work_.File("Out.otf") +
             "'",
         1, work_.File("none.otf") + ": cannot be read: " + MissingFileText()},
        {"unreadable font",
         "apply '" + patch_ + "' '" + work_.Path() + "' -o '" + work_.File("Out.otf") + "'", 1,
         "tovrel-patch: " + work_.Path() + ": cannot be read: " + FolderReadText()},
        {"output to standard output", "apply '" + patch_ + "' '" + Font("customer") + "' -o -", 2,
         "option '-o' needs a file name; '-' is not supported"},
        {"two outputs",
         "apply '" + patch_ + "' '" + Font("customer") + "' -o '" + work_.File("Out.otf") +
             "' -o '" + work_.File("Out2.otf") + "'",
         2, "option '-o' given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // Results are written to standard output and errors to standard error, so the two are
        // joined and a row need not say where its text appears.
        EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(TestFileExists(work_.File("Out.otf")));
        EXPECT_FALSE(TestFileExists(work_.File("Out.ttf")));
    }
}

TEST_F(TovrelPatchApplyTest, OutputIsNeverAnInputAndAnExistingOneOutlivesAFailure) {
    const std::string installed = work_.File("Installed.otf");
    const std::string patchNamedOtf = work_.File("Patch.otf");
    // The font and the patch are copied into the scratch folder so that a run that wrote through a
    // link would damage only these copies. It also puts the hard link and its target on one file
    // system, which hard links require.
    fs::copy_file(Font("customer"), installed);
    fs::copy_file(patch_, patchNamedOtf);
    const std::vector<uint8_t> installedBytes = ReadTestFile(installed);
    const std::vector<uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    const std::string out = work_.File("Out.otf");
    const auto apply = [&](const std::string& patch, const std::string& font) {
        return "apply '" + patch + "' '" + font + "' -o '" + out + "'";
    };
    // Says what stands at OUT before the run: a plain file with the earlier bytes, or one of three
    // links to an input. The links reach the input under another name, so comparing path texts
    // would not find them.
    enum class Out { Earlier, LinkToInstalled, LinkToPatch, HardLinkToInstalled };
    // In the rows where OUT is itself passed as the font or the patch, it holds only the text
    // "earlier". The expected refusal is still the one about OUT with status 2, so the tool must
    // compare the files before it judges their contents.
    const struct {
        const char* what;
        Out out;
        std::string arguments;
        int status;
        std::string expected;  // part of stdout and stderr
    } cases[] = {
        {"a link to the installed font", Out::LinkToInstalled, apply(patch_, installed), 2,
         "OUT must not be the installed font itself"},
        {"another name of the installed font", Out::HardLinkToInstalled, apply(patch_, installed),
         2, "OUT must not be the installed font itself"},
        {"a link to the patch", Out::LinkToPatch, apply(patchNamedOtf, installed), 2,
         "OUT must not be the patch itself"},
        {"the installed font itself", Out::Earlier, apply(patch_, out), 2,
         "OUT must not be the installed font itself"},
        {"the patch itself", Out::Earlier, apply(out, installed), 2,
         "OUT must not be the patch itself"},
        {"an existing output, font of another release", Out::Earlier, apply(patch_, Font("new")), 1,
         "result 1: the installed font cannot be read or is not the release"},
        {"an existing output, missing font", Out::Earlier, apply(patch_, work_.File("none.otf")), 1,
         "cannot be read"},
    };
    std::string linksNotMade;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link and not its target. Without this step, a row that writes the earlier
        // bytes after a link row would write them through the link into the installed font or the
        // patch.
        fs::remove(TestPath(out));
        // Stays empty when the link was made or none was wanted; otherwise it holds the reason,
        // and the row is passed over and noted for the end of the test.
        std::string whyNoLink;
        switch (c.out) {
            case Out::Earlier:
                WriteTestFile(out, earlier);
                break;
            case Out::LinkToInstalled:
                whyNoLink = MakeTestFileLink(out, installed);
                break;
            case Out::LinkToPatch:
                whyNoLink = MakeTestFileLink(out, patchNamedOtf);
                break;
            case Out::HardLinkToInstalled:
                fs::create_hard_link(TestPath(installed), TestPath(out));
                break;
        }
        if (!whyNoLink.empty()) {
            linksNotMade += std::string(c.what) + ": " + whyNoLink + "; ";
            continue;
        }
        // For a link this reads the bytes of the input it leads to, so the comparison after the
        // run covers the target as well.
        const std::vector<uint8_t> outBefore = ReadTestFile(out);
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << run.out << run.err;
        EXPECT_EQ(ReadTestFile(out), outBefore);
        // Equal bytes are not enough: a tool that replaced the link with a regular file of the
        // same contents would pass the comparison above. A hard link is an ordinary directory
        // entry and does not count as a symlink.
        EXPECT_EQ(fs::is_symlink(out), c.out == Out::LinkToInstalled || c.out == Out::LinkToPatch);
        EXPECT_EQ(ReadTestFile(installed), installedBytes);
        // Nothing left beside OUT: the patch, its digest, the two copies, and OUT.
        EXPECT_EQ(std::distance(fs::directory_iterator(work_.Path()), fs::directory_iterator()), 5);
    }

    // Over an existing output, a successful revision replaces it.
    fs::remove(TestPath(out));
    WriteTestFile(out, earlier);
    const ToolRun run = Run(apply(patch_, installed));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The earlier content was 7 bytes long, so the size of the new release shows that it was
    // replaced.
    EXPECT_EQ(ReadTestFile(out).size(), ReadTestFile(Font("new")).size());
    // Comes last so that the other rows and the successful revision have already run. Skipping
    // does not hide a failure: GoogleTest still reports a test with a failed expectation as
    // failed.
    if (!linksNotMade.empty())
        GTEST_SKIP() << "rows not run, no link could be made: " << linksNotMade;
}

TEST_F(TovrelPatchApplyTest, CheckSaysWhyAFontIsNoCandidate) {
    // A bare 12-byte header with the TrueType version 0x00010000 and no tables. It is refused by
    // its first four bytes, so nothing more is needed.
    WriteTestFile(work_.File("truetype.otf"), {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 'OTTO' announcing 5 tables, and no directory.
    WriteTestFile(work_.File("cut.otf"), {'O', 'T', 'T', 'O', 0, 5, 0, 0, 0, 0, 0, 0});
    WriteTestFile(work_.File("empty.otf"), {});
    // The customer's copy cut short, and one with a second name.
    const std::vector<uint8_t> customer = ReadTestFile(Font("customer"));
    // Half of the file is enough for the tool to read the full name and the fontRevision, which is
    // why the expected text calls it a look-alike and not unreadable.
    WriteTestFile(work_.File("short.otf"),
                  {customer.begin(), customer.begin() + static_cast<long>(customer.size() / 2)});
    WriteTestFile(work_.File("linked.otf"), customer);
    // The error is kept instead of thrown, because some file systems have no hard links. In that
    // case only the row about two names is left out.
    std::error_code linkError;
    fs::create_hard_link(work_.File("linked.otf"), work_.File("second-name.otf"), linkError);
    struct Case {
        const char* what;
        std::string font;
        int status;
        std::string expected;
    };
    // A vector and not an array, as the row for the file with two names is added only if the link
    // could be made.
    std::vector<Case> cases = {
        {"the customer's copy", Font("customer"), 0, "a revision candidate for"},
        {"another font", Font("old", "ExampleSerif-Bold"), 1,
         "its full name is \"Example Serif Bold\"; the patch is for \"Example Sans Regular\""},
        {"TrueType outlines", work_.File("truetype.otf"), 1, "does not begin with 'OTTO'"},
        {"directory past the end", work_.File("cut.otf"), 1,
         "its table directory runs past the end of the file"},
        {"empty file", work_.File("empty.otf"), 1, "it cannot be read or is empty"},
        {"missing file", work_.File("none.otf"), 1,
         "tovrel-patch: " + work_.File("none.otf") + ": cannot be read: " + MissingFileText()},
        {"a folder", work_.Path(), 1,
         "tovrel-patch: " + work_.Path() + ": cannot be read: " + FolderReadText()},
        // With the old release's identity beside the patch, its unreadable tables differ.
        {"cut short", work_.File("short.otf"), 1,
         "not a revision candidate for " + patch_ +
             "\n  it is a look-alike: its full name and fontRevision are the release's, but "},
    };
    if (!linkError) {
        // The font passes as a candidate, yet the status is 1: its contents fit the patch, but it
        // cannot be revised in place. The expected text therefore holds both the verdict and the
        // reason that follows it.
        cases.push_back({"a file with two names", work_.File("linked.otf"), 1,
                         "a revision candidate for " + patch_ +
                             "\n  but it is a file with 2 names (hard links): the program does "
                             "not revise it in place, as replacing it would revise only one of "
                             "its names (it ends with message 114)\n"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Run("check '" + patch_ + "' '" + c.font + "'");
        // The status is needed beside the text: "not a revision candidate for" also contains the
        // words expected for the customer's copy, so only the 0 tells the two verdicts apart.
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << run.out << run.err;
    }
}

// A patch from another tool that copies the installed 'name' strings: it fits only copies laid
// out like the release, and the maker is told to make it again.
TEST_F(TovrelPatchApplyTest, APatchWhoseNameDependsOnTheCopysLayoutIsNamedSo) {
    const std::vector<uint8_t> newRelease = ReadTestFile(Font("new"));
    // The length in the old release fixes where the copy below reads. A customer's copy can have a
    // 'name' table of another length, as its nameID 13, the license description, may differ.
    const uint32_t oldNameLength = FindFixtureTable(ReadTestFile(Font("old")), "name")->length;
    CPatchBuilder builder = WholeTablePatch(ReadTestFile(Font("old")), newRelease);
    builder.FontName(FixtureFullName("ExampleSans-Regular"));
    for (PatchTable& record : builder.Tables()) {
        if (record.tag != "name") continue;
        record.changed = true;
        // Copies 4 bytes that end 4 bytes before the end of the old table. With a length of 600
        // these are bytes 592 to 595, so the tool must report a copy up to byte 596, the
        // oldNameLength - 4 expected below.
        record.copies = {{oldNameLength - 8, 4, 0}};
        record.inserts = {{0, FixtureTableBytes(newRelease, "name")}};
    }
    WriteTestFile(work_.File("layout.pa"), builder.Build());
    const std::string layout = "'name' copies the installed table's bytes up to byte " +
                               std::to_string(oldNameLength - 4) + ", which a copy's own nameID 13";
    const std::string refusal = "the patch's 'name' table depends on the copy's layout";
    const struct {
        const char* command;
        std::string expected;  // in standard output
    } cases[] = {
        {"info", "name layout:     depends on the copy's: " + layout},
        {"info --json", "\"nameCopiedUpTo\": " + std::to_string(oldNameLength - 4)},
        {"check", "  " + refusal},
        {"apply", refusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string command = c.command;
        // Only check and apply take a font, and only apply takes an output. For the two info rows
        // the font part stays empty and the patch is the last argument.
        const std::string font =
            command == "check" || command == "apply"
                ? " '" + Font("customer") + "'" + (command == "apply" ? " -o out.otf" : "")
                : "";
        const ToolRun run = Run(command + " '" + work_.File("layout.pa") + "'" + font);
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out << run.err;
    }
}

TEST_F(TovrelPatchApplyTest, CheckSaysWhichCheckOfThePatchReaderRefusesAPatch) {
    const std::vector<uint8_t> made = ReadTestFile(patch_);
    std::vector<uint8_t> huge = made;
    // newFileLength follows 4 bytes of tag, 32 of name and 4 of revision, so it begins at 40.
    // Numbers are stored with the highest byte first, so 0x40 here adds 1 GiB while the tables
    // stay where they were, and the layout check refuses the patch.
    huge[40] = 0x40;  // newFileLength: a revised file of over 1 GiB
    // One table, 'CFF ' at 28, that fills a revised file of 1 GiB: the layout holds.
    const std::vector<uint8_t> tooLarge = CByteVectorBuilder()
                                              .Text("QZTP")
                                              .Padded("Example Sans", 32)
                                              .U32(0x00010000)
                                              .U32(0x40000000)  // newFileLength
                                              .U8(1)
                                              .Zeros(8)
                                              .Text("CFF ")
                                              .U8s({0, 0})
                                              .U32s({0, 0x40000000 - 28, 28})
                                              .Build();
    const struct {
        const char* what;
        std::vector<uint8_t> patch;
        std::string refusal;
    } cases[] = {
        {"a revised file of 1 GiB", huge,
         "its newFileLength is not where its last table ends (rounded up to 4)"},
        {"a revised file of 1 GiB that its tables fill", tooLarge,
         "its revised font would be larger than any font file the program reads (268435456 "
         "bytes)"},
        {"cut in half", std::vector<uint8_t>(made.begin(), made.begin() + made.size() / 2),
         "the difference block of table 'name' (record 12) runs past its end (" +
             std::to_string(made.size() / 2) + " bytes): the file is incomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(work_.File("refused.pa"), c.patch);
        const ToolRun run =
            Run("check '" + work_.File("refused.pa") + "' '" + Font("customer") + "'");
        EXPECT_EQ(run.status, 1);
        // Compares all of standard error, so the patch must be refused for the expected reason and
        // no other. The customer's font fits the original patch, which leaves the patch as the
        // only cause.
        EXPECT_EQ(run.err, "tovrel-patch: " + work_.File("refused.pa") +
                               ": cannot be used: it does not pass the checks of the patch "
                               "reader: " +
                               c.refusal + "\n");
    }
}

// The patch's digest file carries the old release's identity: a copy is a candidate whatever
// its serials, a file whose name and revision agree but whose tables do not is a look-alike,
// named with the tables that differ; without the digest file, it is taken for the release.
TEST_F(TovrelPatchApplyTest, CheckNamesALookAlikeAndTheTablesThatDiffer) {
    for (const ReleaseVariant& variant : OldReleaseVariants("ExampleSans-Regular")) {
        SCOPED_TRACE(variant.what);
        const std::string font = work_.File("Variant.otf");
        WriteTestFile(font, variant.image);
        const ToolRun run = Run("check '" + patch_ + "' '" + font + "'");
        // A variant without listed differences must be recognized as the release. It need not end
        // with status 0, so the status is not compared here.
        if (variant.differences.empty()) {
            // Identified; a rebuilt copy may still be refused by the revision's own reading.
            EXPECT_EQ(run.out.find("look-alike"), std::string::npos) << run.out;
            EXPECT_TRUE(run.out.find(": a revision candidate for") != std::string::npos ||
                        run.out.find("its tables cannot be read as the revision reads them") !=
                            std::string::npos)
                << run.out;
            continue;
        }
        EXPECT_EQ(run.status, 1);
        // Drops the first line, which names the files, so that a table tag is searched for only
        // among the reasons. Without any line break, find gives npos and npos + 1 wraps to 0, so
        // the whole output is kept and the next expectation fails with it.
        const std::string reasons = run.out.substr(run.out.find('\n') + 1);
        EXPECT_TRUE(
            reasons.starts_with("  it is a look-alike: its full name and fontRevision "
                                "are the release's, but "))
            << run.out;
        for (const std::string& difference : variant.differences) {
            // A difference is a word, a space and a table tag, and only the tag is wanted: "x
            // GSUB" is searched for as 'GSUB' in single quotes. "search fields" is the exception
            // and is searched for as it stands.
            const std::string table = difference.substr(difference.find(' ') + 1);
            EXPECT_NE(
                reasons.find(difference == "search fields" ? "search fields" : "'" + table + "'"),
                std::string::npos)
                << difference << "\n"
                << run.out;
        }
    }
    // With the digest file moved away, the tool has no identity to compare the tables with and
    // must go by the full name and fontRevision alone.
    fs::rename(TestPath(patch_ + ".sum"), TestPath(work_.File("elsewhere.sum")));
    // The copy re-saved with a DSIG table.
    WriteTestFile(work_.File("Variant.otf"), OldReleaseVariants("ExampleSans-Regular")[4].image);
    const ToolRun run = Run("check '" + patch_ + "' '" + work_.File("Variant.otf") + "'");
    EXPECT_EQ(run.out.find("look-alike"), std::string::npos) << run.out;
}

}  // namespace tovrel
