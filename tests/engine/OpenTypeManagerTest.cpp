// Revising an installed font end to end: the fixture fonts, every result code of the pipeline,
// stops at every report, and what the installed file and the temporary folder hold afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "fontmodel/ByteOrder.h"
#include "package/ResFileCtrl.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/PrivateTemporaryFolder.h"
#include "platform/ProgramResources.h"
#include "support/ByteVectorBuilder.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"
#include "support/ProgressRecorder.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "support/TestPackage.h"
#include "tests/engine/ReviseFontFixture.h"
#include "tools/patchmaker/difference/PatchMaker.h"

namespace tovrel {

namespace {

// Finds the first record with the tag and answers a reference into the patch itself, so a test's
// edits reach what Build packs later. A missing tag throws, which fails the test at once instead
// of letting a case run on an unchanged patch. The reference must not be kept across a change in
// the number of records: pop_back or resize on Tables() can invalidate it.
PatchTable& RecordOf(CPatchBuilder* patch, const std::string& tag) {
    for (PatchTable& record : patch->Tables()) {
        if (record.tag == tag) return record;
    }
    throw std::runtime_error("no record " + tag);
}

}  // namespace

// The four fonts have different file names and gather in one install folder. The count of 4 after
// the loop therefore also shows that no revision left a second file beside the font it replaced.
TEST_F(ReviseFontTest, EveryCustomerCopyBecomesTheRevisedReleaseWithItsOwnSerials) {
    for (const std::string name : kFontNames) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
        const std::string path = Install(name, customer);
        // The mode is set and then read back, because the value a platform reports need not be
        // 0644 itself. Comparing two readings shows that the file put in place carries the
        // permissions of the one it replaced.
        std::filesystem::permissions(TestPath(path), std::filesystem::perms(0644));
        const unsigned permissions = TestFilePermissions(path);
        CProgressRecorder recorder;
        ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);

        const std::vector<uint8_t> revised = ReadTestFile(path);
        ExpectRevisedCopy(revised, ReadFixtureFont("new", name), customer);
        EXPECT_EQ(recorder.Percents(), kAllReports);
        EXPECT_EQ(TestFilePermissions(path), permissions);
        EXPECT_TRUE(SanitizerAcceptsWhereInstalled(path));
    }
    ExpectNoFilesLeft(4);
}

TEST_F(ReviseFontTest, ReportsEveryStepWithItsTexts) {
    const std::string name = kFontNames[0];
    const std::string path = Install(name, ReadFixtureFont("customer", name));
    CProgressRecorder recorder;
    ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
    // One text for each percent in kAllReports. Opening and reading come twice, at 10 and 20 and
    // again at 40 and 55, with the tag data at 30 between them; then serials at 65, checksums at
    // 75, creating the file at 90 and copying at 100.
    const std::vector<std::string> steps = {
        "ExampleSans-Regularのファイルをオープンしています。",
        "ExampleSans-Regularのファイルを読み込んでいます。",
        "タグデータを読み込みました。",
        "ExampleSans-Regularのファイルをオープンしています。",
        "ExampleSans-Regularのファイルを読み込んでいます。",
        "ExampleSans-Regularのファイルにシリアルナンバーを書き込んでいます。",
        "ExampleSans-Regularのファイルにチェックサムを再計算しています。",
        "ExampleSans-Regularのファイルを作成しています。",
        "テンポラリフォルダからファイルをコピーしています。"};
    // The sizes are asserted first, so the loop cannot index past the end of a shorter report
    // list.
    ASSERT_EQ(recorder.reports.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(recorder.reports[i].stepText, steps[i]);
        EXPECT_EQ(recorder.reports[i].headline, path + "の改訂をしています。");
        // Revise passes one font in total with index 0, so nothing is scaled and both percents
        // must agree. With more fonts they would differ.
        EXPECT_EQ(recorder.reports[i].overallPercent, recorder.reports[i].currentPercent);
    }
}

// The callback is given but its context is null, and that alone drops the reports at 10, 20 and
// 30. The other six still arrive and the result is the same.
TEST_F(ReviseFontTest, WithoutContextTheReadingStepsAreNotReported) {
    const std::string name = kFontNames[0];
    const std::string path = Install(name, ReadFixtureFont("customer", name));
    CTestPackage package;
    package.AddTarget(name, FixturePatch(name).Build());
    COpenTypeManager manager(package.Resources(), package.CCatalogue());
    // A lambda passed as a plain function pointer cannot capture, and the context argument has to
    // stay null here, so the percents are gathered in a static. It is cleared because a repeated
    // run in the same process would find the old values.
    static std::vector<int> percents;
    percents.clear();
    auto callback = [](int, int current, const char*, const char*, void*) {
        percents.push_back(current);
        // Zero lets the revision go on; the stop tests get theirs from the recorder's return
        // value.
        return 0;
    };
    EXPECT_EQ(manager.ReviseFont(path, callback, nullptr, 1, 0), kReviseOk);
    EXPECT_EQ(percents, (std::vector<int>{40, 55, 65, 75, 90, 100}));
}

// Clear sets writtenSum back to 0, so one object can revise a second font: the verification
// of the second compares against its own sum, not the sum of both.
TEST_F(ReviseFontTest, OneObjectRevisesTwoFontsInTurn) {
    CTestPackage package;
    const std::string first = kFontNames[0], second = kFontNames[3];
    package.AddTarget(first, FixturePatch(first).Build());
    package.AddTarget(second, FixturePatch(second).Build());
    // The manager is built once, outside the loop. The fixture's Revise makes a new one for each
    // call and so could not show what one revision leaves behind for the next.
    COpenTypeManager manager(package.Resources(), package.CCatalogue());
    for (const std::string& name : {first, second}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
        const std::string path = Install(name, customer);
        CProgressRecorder recorder;
        ASSERT_EQ(manager.ReviseFont(path, &CProgressRecorder::Callback, &recorder, 2, 0),
                  kReviseOk);
        ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
        // The sum is already zero when ReviseFont returns, so the clearing belongs to the end of a
        // revision and not only to the start of the next. Code that needs the sum must read it
        // before then.
        EXPECT_EQ(manager.writtenSum, 0u) << "cleared for the next font";
    }
    ExpectNoFilesLeft(2);
}

TEST_F(ReviseFontTest, StopAtAnyReportLeavesTheInstalledFontAndNoFiles) {
    const std::string name = kFontNames[2];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    for (int stopAt : kAllReports) {
        SCOPED_TRACE(stopAt);
        // Installing again in each round writes the customer's bytes afresh, so a round does not
        // depend on what the one before it left in the file.
        const std::string path = Install(name, customer);
        CProgressRecorder recorder(stopAt);
        EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseStopped);
        // The stop takes effect at once: the report that asked for it is the last one recorded,
        // with no later step announced.
        EXPECT_EQ(recorder.Percents().back(), stopAt);
        // A stop at 100 still gives kReviseStopped although the new font is in place, so that code
        // alone does not tell a caller that the file is unchanged.
        if (stopAt == 100) {
            // The last report comes after the installation, which stands and is verified.
            ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
        } else {
            EXPECT_EQ(ReadTestFile(path), customer);
        }
        ExpectNoFilesLeft();
    }
}

// Each row changes the installed copy, the patch or the catalogue of a good revision.
TEST_F(ReviseFontTest, EveryFailureGivesItsCodeAndLeavesTheInstalledFontUntouched) {
    const std::string name = kFontNames[1];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const FixtureTableRecord customerHead = FindFixtureTable(customer, "head").value();
    const FixtureTableRecord customerBase = FindFixtureTable(customer, "BASE").value();
    // File offset of the Windows English (0x409) name record with nameID 13, found in the loop
    // below. One case turns its nameID into 14 so that the font has no such serial left.
    size_t windowsSerialRecord = 0;
    {
        const auto records = FixtureNameRecords(customer);
        const FixtureTableRecord nameTable = FindFixtureTable(customer, "name").value();
        for (size_t k = 0; k < records.size(); ++k) {
            if (records[k].platformID == 3 && records[k].languageID == 0x409 &&
                records[k].nameID == 13) {
                // A 'name' table starts with a 6-byte header followed by 12-byte records. Record 3
                // of a table at offset 1000 is at 1000 + 6 + 36 = 1042, and its nameID field lies
                // 6 bytes further, at 1048.
                windowsSerialRecord = nameTable.offset + 6 + 12 * k;
            }
        }
    }
    // Answers the file offset of a table's directory record: 12 bytes of font header, then 16
    // bytes a record, so the third record (t = 2) is at 44. Within a record the tag is at 0 and
    // the table offset at 8, the two fields the cases overwrite. An unknown tag throws.
    const auto directoryRecordOf = [&](const std::string& tag) {
        const auto directory = FixtureTableRecords(customer);
        for (size_t t = 0; t < directory.size(); ++t) {
            if (directory[t].tag == tag) return 12 + 16 * t;
        }
        throw std::runtime_error("no table " + tag);
    };

    // A row changes one side and leaves the other good, so the expected code can be put down to
    // that one change. An empty function means that side is used as it is. In these rows faults of
    // the font, or of patch and font together, give kReviseFontUnusable; faults the patch has by
    // itself, and a missing catalogue entry, give kRevisePatchUnusable.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>*)> changeFont;
        std::function<void(CPatchBuilder*)> changePatch;
        std::string catalogueName;  // the stem the catalogue knows; empty: the font's own
        int expected;
    };
    const Case cases[] = {
        {"TrueType outlines",
         [](auto* font) { WriteBigEndian32(font, 0, 0x00010000); },
         {},
         "",
         kReviseFontUnusable},
        {"a table outside the accepted list",
         [&](auto* font) { std::copy_n("DSIG", 4, font->begin() + directoryRecordOf("BASE")); },
         {},
         "",
         kReviseFontUnusable},
        {"a table past the end of the file",
         [&](auto* font) { WriteBigEndian32(font, directoryRecordOf("BASE") + 8, 0x7FFFFF00); },
         {},
         "",
         kReviseFontUnusable},
        {"no Windows nameID 13 record",
         [&](auto* font) { WriteBigEndian16(font, windowsSerialRecord + 6, 14); },
         {},
         "",
         kReviseFontUnusable},
        {"another release (changed since the search, or revised already)",
         [&](auto* font) { WriteBigEndian32(font, customerHead.offset + 4, 0x00010042); },
         {},
         "",
         kReviseFontUnusable},
        {"a table the patch does not name",
         {},
         [](CPatchBuilder* patch) {
             // Dropping a record alone would also leave a file length that no longer matches the
             // last table, which is a fault of the patch. FitFileLength removes that second fault,
             // so only the table without a record is left to refuse.
             patch->Tables().pop_back();
             patch->FitFileLength();
         },
         "",
         kReviseFontUnusable},
        {"the patch names a table the font lacks",
         {},
         [](CPatchBuilder* patch) { RecordOf(patch, "BASE").tag = "EBDT"; },
         "",
         kReviseFontUnusable},
        {"a copy from outside the installed table",
         {},
         [&](CPatchBuilder* patch) {
             PatchTable& base = RecordOf(patch, "BASE");
             base.changed = true;
             // The chunk is source offset, length and target offset. In a 40-byte table it reads
             // bytes 39 and 40, one past the end, so a bounds check that looked only at the start
             // would let it through.
             base.copies = {{customerBase.length - 1, 2, 0}};
             base.inserts.clear();
         },
         "",
         kReviseFontUnusable},
        {"the patch names a table twice",
         {},
         [](CPatchBuilder* patch) { RecordOf(patch, "cmap").tag = "BASE"; },
         "",
         kRevisePatchUnusable},
        {"two revised tables overlap",
         {},
         [](CPatchBuilder* patch) {
             // Only the offset changes, so 'post' now starts on the first byte of 'cmap' and the
             // two would write over each other.
             RecordOf(patch, "post").newOffset = RecordOf(patch, "cmap").newOffset;
         },
         "",
         kRevisePatchUnusable},
        {"a revised table inside the table directory",
         {},
         [](CPatchBuilder* patch) { RecordOf(patch, "post").newOffset = 16; },
         "",
         kRevisePatchUnusable},
        {"an unchanged table that would end past the revised file",
         {},
         [&](CPatchBuilder* patch) {
             const auto fileLength = static_cast<uint32_t>(ReadFixtureFont("new", name).size());
             // For a release of 1000 bytes this gives offset 996 and length 4, which end exactly
             // at the file's end. The record's own numbers fit, so the refusal has to come from
             // the table being carried over unchanged.
             RecordOf(patch, "BASE").newOffset = fileLength - 4;
             RecordOf(patch, "BASE").newLength = 4;
         },
         "",
         kRevisePatchUnusable},
        {"a revised 'name' too short for its records",
         {},
         [](CPatchBuilder* patch) {
             PatchTable& record = RecordOf(patch, "name");
             // Eight bytes hold the 6-byte 'name' header and 2 more, less than a single 12-byte
             // record. The inserted bytes are cut to the same length, so the record still agrees
             // with its data and only the table's content is too short.
             record.newLength = 8;
             record.inserts.at(0).bytes.resize(8);
         },
         "",
         kRevisePatchUnusable},
        {"a revised 'head' too short for its fields",
         {},
         [](CPatchBuilder* patch) {
             PatchTable& record = RecordOf(patch, "head");
             // The first 12 bytes of 'head' end just after checkSumAdjustment, which lies at 8 to
             // 11, so the fields behind it are gone. Length and data are again cut together.
             record.newLength = 12;
             record.inserts.at(0).bytes.resize(12);
         },
         "",
         kRevisePatchUnusable},
        {"a revised file that does not end with its last table (1 GiB more)",
         {},
         [&](CPatchBuilder* patch) {
             // The tables stay as they are and only the stated file length grows, by 0x40000000
             // bytes. The length must equal the end of the last table, or the excess would become
             // part of the revised file.
             patch->NewFileLength(static_cast<uint32_t>(ReadFixtureFont("new", name).size()) +
                                  0x40000000);
         },
         "",
         kRevisePatchUnusable},
        {"a patch too short for its records",
         {},
         [](CPatchBuilder* patch) { patch->Tables().resize(30); },
         "",
         kRevisePatchUnusable},
        {"no catalogue entry for the path", {}, {}, "OtherFont", kRevisePatchUnusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> font = customer;
        if (c.changeFont) c.changeFont(&font);
        const std::string path = Install(name, font);
        CPatchBuilder patch = FixturePatch(name);
        if (c.changePatch) c.changePatch(&patch);

        CTestPackage package;
        package.AddTarget(c.catalogueName.empty() ? name : c.catalogueName, patch.Build());
        // The package and the manager are built here and not through Revise, because Revise lists
        // the patch under the font's own name and the last row needs another one.
        COpenTypeManager manager(package.Resources(), package.CCatalogue());
        CProgressRecorder recorder;
        EXPECT_EQ(manager.ReviseFont(path, &CProgressRecorder::Callback, &recorder, 1, 0),
                  c.expected);
        // The comparison is with the changed copy that was installed, not with the customer's
        // font, since a refused file must stay as it was found.
        EXPECT_EQ(ReadTestFile(path), font);
        ExpectNoFilesLeft();
    }
}

TEST_F(ReviseFontTest, FailedVerificationPutsTheInstalledFontBack) {
    const std::string name = kFontNames[3];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string path = Install(name, customer);
    CProgressRecorder recorder;
    // At the last report, after the installation and before the verification, a byte of the
    // installed file changes, as if the disk had not kept what was written.
    static std::string installedPath;
    installedPath = path;
    const auto corruptAtLastReport = [](int overall, int current, const char* headline,
                                        const char* step, void* context) {
        if (current == 100) {
            std::vector<uint8_t> bytes = ReadTestFile(installedPath);
            // Flipping the lowest bit changes a single byte, for example 0x4F to 0x4E. The length
            // stays the same, so the damage shows only when the content is checked.
            bytes[0] ^= 1;
            WriteTestFile(installedPath, bytes);
        }
        // Passing the call on keeps the recorder's list complete and returns its answer, so the
        // damage is found by the verification and not mistaken for a stop.
        return CProgressRecorder::Callback(overall, current, headline, step, context);
    };
    EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder, corruptAtLastReport),
              kReviseNotWritten);
    // Getting the customer's bytes back after the new font was installed needs a copy of the old
    // file that lasts until the verification. The last check of the test shows that this copy is
    // gone as well.
    EXPECT_EQ(ReadTestFile(path), customer);
    EXPECT_EQ(recorder.Percents(), kAllReports);
    ExpectNoFilesLeft();
}

// Copies whose own nameID 13 strings are longer or shorter than the release's move every string
// stored after them. The maker's patches carry 'name' whole, so every such copy becomes the new
// release with its own serials; a patch whose chunks read 'name' bytes that a copy may have
// moved is refused for every copy, rather than garble one.
TEST_F(ReviseFontTest, CopiesWithSerialsOfAnotherLengthKeepTheReleaseNames) {
    const std::string name = kFontNames[2];
    const std::vector<uint8_t> oldRelease = ReadFixtureFont("old", name);
    const std::vector<uint8_t> newRelease = ReadFixtureFont("new", name);
    MadePatch made;
    MakerMessage refusal;
    // MakePatch answers 1 on success; otherwise the message says why it refused, and it is printed
    // with the failure.
    ASSERT_EQ(MakePatch(oldRelease, newRelease, &made, &refusal), 1) << refusal.text;
    // 'name' rebuilt by one copy chunk, then the whole new table inserted over it.
    const auto patchCopyingName = [&](uint32_t srcOffset, uint32_t length) {
        CPatchBuilder patch = FixturePatch(name);
        PatchTable& record = RecordOf(&patch, "name");
        record.changed = true;
        record.copies = {{srcOffset, length, 0}};
        // The insert covers the whole table, so the revised 'name' would be right whatever the
        // chunk read. The outcome then rests on which bytes the chunk reads, not on a wrong
        // result.
        record.inserts = {{0, FixtureTableBytes(newRelease, "name")}};
        return patch.Build();
    };
    // The third patch reads 4 bytes from 8 before the end: in a 500-byte table, 492 to 495. These
    // belong to the string storage and move when a serial before them changes length. The 6 header
    // bytes the second patch reads stay where they are.
    const uint32_t oldNameLength = FindFixtureTable(oldRelease, "name").value().length;
    const struct {
        const char* what;
        std::vector<uint8_t> patch;
        int expected;
    } patches[] = {
        {"the maker's patch", made.bytes, kReviseOk},
        {"a chunk of the 'name' header", patchCopyingName(0, 6), kReviseOk},
        {"a chunk of the strings after a serial", patchCopyingName(oldNameLength - 8, 4),
         kReviseFontUnusable},
    };
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    // A negative delta makes the serials shorter. The expected code belongs to the patch and not
    // to the delta, so the refused patch is also refused at 0, where its chunk would read the
    // right bytes.
    for (const int delta : {0, 10, -10}) {
        const std::vector<uint8_t> copy =
            delta == 0 ? customer : WithResizedSerials(customer, delta);
        for (const auto& p : patches) {
            SCOPED_TRACE(std::string(p.what) + ", serials " + std::to_string(delta) +
                         " bytes longer");
            const std::string path = Install(name, copy);
            CTestPackage package;
            package.AddTarget(name, p.patch);
            COpenTypeManager manager(package.Resources(), package.CCatalogue());
            ASSERT_EQ(manager.ReviseFont(path, nullptr, nullptr, 1, 0), p.expected);
            // Many faults share kReviseFontUnusable; this flag tells the 'name' layout from the
            // others. Unlike writtenSum it can still be read after ReviseFont returns.
            EXPECT_EQ(manager.nameLayoutRefused, p.expected != kReviseOk);
            if (p.expected == kReviseOk) {
                // The expected serials come from the resized copy, so they are cut or zero-padded
                // to the release's string lengths.
                ExpectRevisedCopy(ReadTestFile(path), newRelease, copy);
            } else {
                EXPECT_EQ(ReadTestFile(path), copy);
            }
            ExpectNoFilesLeft();
        }
    }
}

TEST_F(ReviseFontTest, AFontRevisedAlreadyIsNotRevisedAgain) {
    const std::string name = kFontNames[0];
    const std::string path = Install(name, ReadFixtureFont("customer", name));
    CProgressRecorder recorder;
    ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
    const std::vector<uint8_t> revised = ReadTestFile(path);
    // The first run left the new release in the file, while the patch still expects the old one.
    // This is the same refusal as the row with a changed release in the failure cases.
    EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseFontUnusable);
    EXPECT_EQ(ReadTestFile(path), revised);
    ExpectNoFilesLeft();
}

// A font with a second name (a hard link) is left as it is with code 1: renaming over one name
// would leave the other names on the old font.
TEST_F(ReviseFontTest, AFontOfSeveralNamesIsLeftUntouched) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string real = Install(name, customer);
    const std::string second = installFolder_.File("second.otf");
    std::filesystem::create_hard_link(TestPath(real), TestPath(second));
    // Both names must still lead to this one identity after each attempt. Equal bytes would not
    // prove that, because a renamed copy has the same content but is another file.
    const auto identity = GetFileIdentity(real);
    for (const std::string& path : {real, second}) {
        SCOPED_TRACE(path);
        CProgressRecorder recorder;
        // "second.otf" has no catalogue entry, which by itself gives kRevisePatchUnusable. Getting
        // kReviseFontUnusable for it too shows that the number of names is checked before the
        // catalogue is asked.
        EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseFontUnusable);
        EXPECT_EQ(ReadTestFile(real), customer);
        EXPECT_EQ(GetFileIdentity(path), identity);
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
    }
    EXPECT_EQ(TestFolderNames(installFolder_.Path()).size(), 2u);
}

// Folder and file names in any script reach the file through every step, on Windows through the
// wide system interface.
TEST_F(ReviseFontTest, AFontInAJapaneseFolderIsRevisedInPlace) {
    const std::string name = kFontNames[1];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    MakeTestFolder(installFolder_.File("フォント"));
    // Install writes straight into the install folder, so this test creates the subfolder and
    // writes the font itself.
    const std::string path = installFolder_.File("フォント/" + name + ".otf");
    WriteTestFile(path, customer);
    CProgressRecorder recorder;
    ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
    ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
    EXPECT_EQ(recorder.reports.back().headline, path + "の改訂をしています。");
    EXPECT_EQ(TestFolderNames(installFolder_.File("フォント")).size(), 1u);
    // The default count of 1 fits here because the subfolder is the only entry of the install
    // folder; the line before counts the files inside it.
    ExpectNoFilesLeft();
}

TEST_F(ReviseFontTest, TemporaryFolderThatTakesNoFileGivesTwoAndLeavesTheFont) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string path = Install(name, customer);
    // A regular file named "plain" makes "plain/" a path that exists but cannot hold files, while
    // "missing/" does not exist at all. Both must end in the same code.
    WriteTestFile(temporaryFolder_.File("plain"), {1});
    CTestPackage package;
    package.AddTarget(name, FixturePatch(name).Build());
    const CFolderCheckCtrl& catalogue = package.CCatalogue();  // its manifest needs the folder
    for (const char* folder : {"missing/", "plain/"}) {
        SCOPED_TRACE(folder);
        CTemporaryFolderOverride unusable(temporaryFolder_.File(folder));
        // The manager is made while the override is in force, so its work files would have to go
        // into the unusable folder.
        COpenTypeManager manager(package.Resources(), catalogue);
        EXPECT_EQ(manager.ReviseFont(path, nullptr, nullptr, 1, 0), kReviseNotWritten);
        EXPECT_EQ(ReadTestFile(path), customer);
        EXPECT_EQ(TestFolderNames(installFolder_.Path()).size(), 1u);
    }
}

// The patches the program carries, made by `tovrel-patch make` from the fixture releases, with
// their digest files.
TEST_F(ReviseFontTest, TheEmbeddedPackageRevisesEveryCustomerCopy) {
    CResFileCtrl manifest(ProgramResources());
    manifest.Load();
    CFolderCheckCtrl catalogue(ProgramResources(), manifest);
    (void)catalogue.BuildTargetList();
    // The manifest is needed only until the target list is built. Clearing it before the first
    // revision shows that the catalogue and the managers work without it.
    manifest.Clear();
    for (const std::string name : kFontNames) {
        SCOPED_TRACE(name);
        // A build may carry another package, in which case the fixture fonts have no target. The
        // skip leaves the whole test at the first missing name.
        if (catalogue.FindTarget(name + ".otf") == nullptr) {
            GTEST_SKIP() << "the embedded package is not the demo package";
        }
        const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
        const std::string path = Install(name, customer);
        COpenTypeManager manager(ProgramResources(), catalogue);
        ASSERT_EQ(manager.ReviseFont(path, nullptr, nullptr, 4, 0), kReviseOk);
        EXPECT_EQ(manager.proof, RevisionProof::Proved);  // the package carries the digests
        ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
        EXPECT_TRUE(SanitizerAcceptsWhereInstalled(path));
    }
    ExpectNoFilesLeft(4);
}

}  // namespace tovrel
