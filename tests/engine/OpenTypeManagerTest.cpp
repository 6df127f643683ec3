// Revising an installed font end to end: the fixture fonts, every result code of the pipeline,
// stops at every report, and what the installed file and the temporary folder hold afterwards.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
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
#include "tools/patchmaker/PatchMaker.h"

namespace tovrel {

namespace {

const char* const kFontNames[] = {"ExampleSans-Regular", "ExampleSans-Bold", "ExampleSerif-Regular",
                                  "ExampleSerif-Bold"};
const std::vector<int> kAllReports = {10, 20, 30, 40, 55, 65, 75, 90, 100};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The patch the fixture release `name` is revised with, in the form the tests change.
CPatchBuilder FixturePatch(const std::string& name) {
    CPatchBuilder patch =
        WholeTablePatch(ReadFixtureFont("old", name), ReadFixtureFont("new", name));
    patch.FontName(FixtureFullName(name));
    return patch;
}

PatchTable& RecordOf(CPatchBuilder* patch, const std::string& tag) {
    for (PatchTable& record : patch->Tables()) {
        if (record.tag == tag) return record;
    }
    throw std::runtime_error("no record " + tag);
}

class ReviseFontTest : public testing::Test {
  protected:
    // Installs `font` as <name>.otf in the install folder and answers its path.
    std::string Install(const std::string& name, const std::vector<uint8_t>& font) {
        const std::string path = installFolder_.File(name + ".otf");
        WriteTestFile(path, font);
        return path;
    }

    // Revises `path` with a package holding `patch` for `name`; a recorder collects the
    // reports and stops at `stopAt`.
    RevisionResult Revise(const std::string& path, const std::string& name,
                          const CPatchBuilder& patch, CProgressRecorder* recorder,
                          RevisionProgressCallback callback = &CProgressRecorder::Callback) {
        CTestPackage package;
        package.AddTarget(name, patch.Build());
        COpenTypeManager manager(package.Resources(), package.Catalogue());
        return manager.ReviseFont(path, callback, recorder, 1, 0);
    }

    // Nothing but the installed fonts in the install folder, nothing in the program's own
    // temporary folder and nothing else in the shared one.
    void ExpectNoFilesLeft(size_t installedFonts = 1) {
        EXPECT_EQ(FolderEntries(installFolder_.Path()).size(), installedFonts);
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
    }

    CScratchFolder installFolder_;
    CScratchFolder temporaryFolder_;
    CTemporaryFolderOverride temporaryOverride_{temporaryFolder_.Path()};
};

// What revising `customer` must give: the new release, except the strings of its nameID 13
// records (the customer's, Macintosh to Macintosh and Windows to every other platform, cut
// or zero-padded to the record's length), the 'name' checksum and checkSumAdjustment.
void ExpectRevisedCopy(const std::vector<uint8_t>& revised, const std::vector<uint8_t>& release,
                       const std::vector<uint8_t>& customer) {
    ASSERT_EQ(revised.size(), release.size());
    std::vector<bool> mayDiffer(release.size(), false);
    const FixtureTableRecord head = FindFixtureTable(release, "head").value();
    const std::string mac = FindFixtureNameString(customer, 1, 0, 0, 13).value();
    const std::string win = FindFixtureNameString(customer, 3, 1, 0x409, 13).value();
    for (const FixtureNameRecord& entry : FixtureNameRecords(release)) {
        if (entry.nameID != 13) continue;
        std::string expected = entry.platformID == 1 ? mac : win;
        expected.resize(entry.stringLength, '\0');
        EXPECT_EQ(entry.String(revised), expected)
            << "platform " << entry.platformID << " language " << entry.languageID;
        std::fill_n(mayDiffer.begin() + entry.stringStart, entry.stringLength, true);
    }
    for (size_t i = 0; i < 4; ++i) mayDiffer[head.offset + 8 + i] = true;
    const auto directory = FixtureTableRecords(release);
    for (size_t t = 0; t < directory.size(); ++t) {
        if (directory[t].tag != "name") continue;
        for (size_t i = 0; i < 4; ++i) mayDiffer[12 + 16 * t + 4 + i] = true;
    }
    size_t differences = 0;
    for (size_t i = 0; i < release.size(); ++i) {
        if (!mayDiffer[i] && revised[i] != release[i] && differences++ < 5) {
            ADD_FAILURE() << "byte " << i << " differs from the release";
        }
    }
    const FixtureTableRecord name = FindFixtureTable(revised, "name").value();
    EXPECT_EQ(name.checkSum, CalcTableCheckSum(revised.data() + name.offset, name.length));
    EXPECT_EQ(WordSum(revised, 0, revised.size()), 0xB1B0AFBAu);
}

bool OtsAccepts(const std::string& path) {
    const std::string command = "ots-sanitize '" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool OtsInstalled() {
    return std::system("command -v ots-sanitize >/dev/null 2>&1") == 0;
}

}  // namespace

TEST_F(ReviseFontTest, EveryCustomerCopyBecomesTheRevisedReleaseWithItsOwnSerials) {
    for (const std::string name : kFontNames) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
        const std::string path = Install(name, customer);
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        CProgressRecorder recorder;
        ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);

        const std::vector<uint8_t> revised = ReadTestFile(path);
        ExpectRevisedCopy(revised, ReadFixtureFont("new", name), customer);
        EXPECT_EQ(recorder.Percents(), kAllReports);
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0644u);
        if (OtsInstalled()) {
            EXPECT_TRUE(OtsAccepts(path));
        }
    }
    ExpectNoFilesLeft(4);
}

TEST_F(ReviseFontTest, ReportsEveryStepWithItsTexts) {
    const std::string name = kFontNames[0];
    const std::string path = Install(name, ReadFixtureFont("customer", name));
    CProgressRecorder recorder;
    ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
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
    ASSERT_EQ(recorder.reports.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(recorder.reports[i].stepText, steps[i]);
        EXPECT_EQ(recorder.reports[i].headline, path + "の改訂をしています。");
        EXPECT_EQ(recorder.reports[i].overallPercent, recorder.reports[i].currentPercent);
    }
}

TEST_F(ReviseFontTest, WithoutContextTheReadingStepsAreNotReported) {
    const std::string name = kFontNames[0];
    const std::string path = Install(name, ReadFixtureFont("customer", name));
    CTestPackage package;
    package.AddTarget(name, FixturePatch(name).Build());
    COpenTypeManager manager(package.Resources(), package.Catalogue());
    static std::vector<int> percents;
    percents.clear();
    auto callback = [](int, int current, const char*, const char*, void*) {
        percents.push_back(current);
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
    COpenTypeManager manager(package.Resources(), package.Catalogue());
    for (const std::string& name : {first, second}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
        const std::string path = Install(name, customer);
        CProgressRecorder recorder;
        ASSERT_EQ(manager.ReviseFont(path, &CProgressRecorder::Callback, &recorder, 2, 0),
                  kReviseOk);
        ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
        EXPECT_EQ(manager.writtenSum, 0u) << "cleared for the next font";
    }
    ExpectNoFilesLeft(2);
}

TEST_F(ReviseFontTest, StopAtAnyReportLeavesTheInstalledFontAndNoFiles) {
    const std::string name = kFontNames[2];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    for (int stopAt : kAllReports) {
        SCOPED_TRACE(stopAt);
        const std::string path = Install(name, customer);
        CProgressRecorder recorder(stopAt);
        EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseStopped);
        EXPECT_EQ(recorder.Percents().back(), stopAt);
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
    size_t windowsSerialRecord = 0;
    {
        const auto records = FixtureNameRecords(customer);
        const FixtureTableRecord nameTable = FindFixtureTable(customer, "name").value();
        for (size_t k = 0; k < records.size(); ++k) {
            if (records[k].platformID == 3 && records[k].languageID == 0x409 &&
                records[k].nameID == 13) {
                windowsSerialRecord = nameTable.offset + 6 + 12 * k;
            }
        }
    }
    const auto directoryRecordOf = [&](const std::string& tag) {
        const auto directory = FixtureTableRecords(customer);
        for (size_t t = 0; t < directory.size(); ++t) {
            if (directory[t].tag == tag) return 12 + 16 * t;
        }
        throw std::runtime_error("no table " + tag);
    };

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
             RecordOf(patch, "BASE").newOffset = fileLength - 4;
             RecordOf(patch, "BASE").newLength = 4;
         },
         "",
         kRevisePatchUnusable},
        {"a revised 'name' too short for its records",
         {},
         [](CPatchBuilder* patch) {
             PatchTable& record = RecordOf(patch, "name");
             record.newLength = 8;
             record.inserts.at(0).bytes.resize(8);
         },
         "",
         kRevisePatchUnusable},
        {"a revised 'head' too short for its fields",
         {},
         [](CPatchBuilder* patch) {
             PatchTable& record = RecordOf(patch, "head");
             record.newLength = 12;
             record.inserts.at(0).bytes.resize(12);
         },
         "",
         kRevisePatchUnusable},
        {"a revised file that does not end with its last table (1 GiB more)",
         {},
         [&](CPatchBuilder* patch) {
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
        COpenTypeManager manager(package.Resources(), package.Catalogue());
        CProgressRecorder recorder;
        EXPECT_EQ(manager.ReviseFont(path, &CProgressRecorder::Callback, &recorder, 1, 0),
                  c.expected);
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
            bytes[0] ^= 1;
            WriteTestFile(installedPath, bytes);
        }
        return CProgressRecorder::Callback(overall, current, headline, step, context);
    };
    EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder, corruptAtLastReport),
              kReviseNotWritten);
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
    SMadePatch made;
    SMakerMessage refusal;
    ASSERT_EQ(CPatchMaker::Make(oldRelease, newRelease, &made, &refusal), 1) << refusal.text;
    // 'name' rebuilt by one copy chunk, then the whole new table inserted over it.
    const auto patchCopyingName = [&](uint32_t srcOffset, uint32_t length) {
        CPatchBuilder patch = FixturePatch(name);
        PatchTable& record = RecordOf(&patch, "name");
        record.changed = true;
        record.copies = {{srcOffset, length, 0}};
        record.inserts = {{0, FixtureTableBytes(newRelease, "name")}};
        return patch.Build();
    };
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
    for (const int delta : {0, 10, -10}) {
        const std::vector<uint8_t> copy =
            delta == 0 ? customer : WithResizedSerials(customer, delta);
        for (const auto& p : patches) {
            SCOPED_TRACE(std::string(p.what) + ", serials " + std::to_string(delta) +
                         " bytes longer");
            const std::string path = Install(name, copy);
            CTestPackage package;
            package.AddTarget(name, p.patch);
            COpenTypeManager manager(package.Resources(), package.Catalogue());
            ASSERT_EQ(manager.ReviseFont(path, nullptr, nullptr, 1, 0), p.expected);
            if (p.expected == kReviseOk) {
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
    EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseFontUnusable);
    EXPECT_EQ(ReadTestFile(path), revised);
    ExpectNoFilesLeft();
}

// A user who owns a folder on the font's path swaps it for a link to a folder they may not
// write, holding a font of the same name, while the revision runs: after the font was read
// (report 40) or after it was replaced (report 100, before the verification). The revision goes
// on in the folder it opened and never reads, writes or restores in the other one.
TEST_F(ReviseFontTest, AFolderSwappedForALinkDuringTheRevisionRedirectsNothing) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::vector<uint8_t> other = ReadFixtureFont("old", name);
    const std::string owned = installFolder_.File("owned");
    const std::string protectedFolder = installFolder_.File("protected");
    for (const int swapAt : {40, 100}) {
        SCOPED_TRACE(swapAt);
        std::filesystem::create_directories(owned);
        std::filesystem::create_directories(protectedFolder);
        WriteTestFile(owned + "/" + name + ".otf", customer);
        WriteTestFile(protectedFolder + "/" + name + ".otf", other);
        struct Swap {
            int at;
            std::string owned, target;
            static int Callback(int, int current, const char*, const char*, void* context) {
                const Swap& swap = *static_cast<Swap*>(context);
                if (current == swap.at) {
                    std::filesystem::rename(swap.owned, swap.owned + ".moved");
                    std::filesystem::create_directory_symlink(swap.target, swap.owned);
                }
                return 0;
            }
        } swap{swapAt, owned, protectedFolder};
        CTestPackage package;
        package.AddTarget(name, FixturePatch(name).Build());
        COpenTypeManager manager(package.Resources(), package.Catalogue());
        EXPECT_EQ(manager.ReviseFont(owned + "/" + name + ".otf", &Swap::Callback, &swap, 1, 0),
                  kReviseOk);
        EXPECT_EQ(ReadTestFile(protectedFolder + "/" + name + ".otf"), other);
        EXPECT_EQ(FolderEntries(protectedFolder).size(), 1u);
        ExpectRevisedCopy(ReadTestFile(owned + ".moved/" + name + ".otf"),
                          ReadFixtureFont("new", name), customer);
        EXPECT_EQ(FolderEntries(owned + ".moved").size(), 1u);
        std::filesystem::remove(owned);
        std::filesystem::remove_all(owned + ".moved");
        std::filesystem::remove_all(protectedFolder);
    }
}

// A font reached through a link (to the font, or on a folder of its path), or a font with a
// second name (a hard link), is left as it is with code 1: renaming over the link would leave
// the real font unrevised, and renaming over one name the other names.
TEST_F(ReviseFontTest, LinksAndFontsOfSeveralNamesAreLeftUntouched) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string real = Install(name, customer);
    const std::string linked = installFolder_.File("linked.otf");
    const std::string second = installFolder_.File("second.otf");
    const std::string throughFolder = installFolder_.File("folderlink/" + name + ".otf");
    ASSERT_EQ(symlink(real.c_str(), linked.c_str()), 0);
    ASSERT_EQ(symlink(".", installFolder_.File("folderlink").c_str()), 0);
    const auto identity = GetFileIdentity(real);
    for (const bool hardLink : {false, true}) {
        if (hardLink) std::filesystem::create_hard_link(real, second);
        for (const std::string& path : hardLink ? std::vector<std::string>{real, second}
                                                : std::vector<std::string>{linked, throughFolder}) {
            SCOPED_TRACE(path);
            CProgressRecorder recorder;
            EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseFontUnusable);
            EXPECT_EQ(ReadTestFile(real), customer);
            EXPECT_EQ(GetFileIdentity(real), identity);
            EXPECT_EQ(GetFileIdentity(path), identity);
            EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    EXPECT_EQ(FolderEntries(installFolder_.Path()).size(), 4u);
}

TEST_F(ReviseFontTest, TemporaryFolderThatTakesNoFileGivesTwoAndLeavesTheFont) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string path = Install(name, customer);
    WriteTestFile(temporaryFolder_.File("plain"), {1});
    CTestPackage package;
    package.AddTarget(name, FixturePatch(name).Build());
    const CFolderCheckCtrl& catalogue = package.Catalogue();  // its manifest needs the folder
    for (const char* folder : {"missing/", "plain/"}) {
        SCOPED_TRACE(folder);
        CTemporaryFolderOverride unusable(temporaryFolder_.File(folder));
        COpenTypeManager manager(package.Resources(), catalogue);
        EXPECT_EQ(manager.ReviseFont(path, nullptr, nullptr, 1, 0), kReviseNotWritten);
        EXPECT_EQ(ReadTestFile(path), customer);
        EXPECT_EQ(FolderEntries(installFolder_.Path()).size(), 1u);
    }
}

// Another user can take every name the temporary file may get in the shared temporary folder
// (here with links to a file of theirs); the revision writes in the program's own folder.
TEST_F(ReviseFontTest, NamesTakenInTheSharedTemporaryFolderBlockNothing) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string path = Install(name, customer);
    CScratchFolder theirs;
    WriteTestFile(theirs.File("file"), {'t'});
    const int64_t now = CurrentTimeSeconds();
    for (int64_t second = now; second <= now + 5; ++second) {
        for (int number = 0; number < 255; ++number) {
            const std::string taken =
                temporaryFolder_.File(std::to_string(second) + std::to_string(number));
            ASSERT_EQ(symlink(theirs.File("file").c_str(), taken.c_str()), 0);
        }
    }
    CProgressRecorder recorder;
    ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
    ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
    EXPECT_EQ(ReadTestFile(theirs.File("file")), std::vector<uint8_t>{'t'});
    EXPECT_TRUE(FolderEntries(PrivateTemporaryFolder().value()).empty());
}

#if !defined(__SANITIZE_ADDRESS__)
// Sizes read from a file that do not fit in memory end the revision with a code, not a crash.
// The address space is limited in a child process (the sanitizer needs all of it).
TEST_F(ReviseFontTest, SizesTooLargeForMemoryGiveACode) {
    const std::string name = kFontNames[0];
    const auto reviseWithLimitedMemory = [&](const std::string& path, const CPatchBuilder& patch) {
        CTestPackage package;
        package.AddTarget(name, patch.Build());
        COpenTypeManager manager(package.Resources(), package.Catalogue());
        const rlimit limit{512u << 20, 512u << 20};
        setrlimit(RLIMIT_AS, &limit);
        std::exit(manager.ReviseFont(path, nullptr, nullptr, 1, 0));
    };

    CPatchBuilder hugeFile = FixturePatch(name);
    hugeFile.NewFileLength(0xFFFFFF00);
    const std::string customerPath = Install(name, ReadFixtureFont("customer", name));
    EXPECT_EXIT(reviseWithLimitedMemory(customerPath, hugeFile),
                testing::ExitedWithCode(kRevisePatchUnusable), "");

    // A sparse installed file of 1.5 GB.
    const std::string hugeFontPath = Install(name, {'O', 'T', 'T', 'O'});
    std::filesystem::resize_file(hugeFontPath, 3u << 29);
    EXPECT_EXIT(reviseWithLimitedMemory(hugeFontPath, FixturePatch(name)),
                testing::ExitedWithCode(kReviseFontUnusable), "");
}
#endif

// The patches the program carries, made by `tovrel-patch make` from the fixture releases, with
// their digest files.
TEST_F(ReviseFontTest, TheEmbeddedPackageRevisesEveryCustomerCopy) {
    CResFileCtrl manifest(ProgramResources());
    manifest.Load();
    CFolderCheckCtrl catalogue(ProgramResources(), manifest);
    (void)catalogue.BuildTargetList();
    manifest.Clear();
    for (const std::string name : kFontNames) {
        SCOPED_TRACE(name);
        if (catalogue.FindTarget(name + ".otf") == nullptr) {
            GTEST_SKIP() << "the embedded package is not the demo package";
        }
        const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
        const std::string path = Install(name, customer);
        COpenTypeManager manager(ProgramResources(), catalogue);
        ASSERT_EQ(manager.ReviseFont(path, nullptr, nullptr, 4, 0), kReviseOk);
        EXPECT_EQ(manager.proof, ERevisionProof::Proved);  // the package carries the digests
        ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
        if (OtsInstalled()) {
            EXPECT_TRUE(OtsAccepts(path));
        }
    }
    ExpectNoFilesLeft(4);
}

}  // namespace tovrel
