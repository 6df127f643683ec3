// The font maker's workflow through the tovrel-patch executable: package, verify, info on a
// package folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/ScratchFolder.h"
#include "support/ToolRun.h"

namespace tovrel {

namespace {

namespace fs = std::filesystem;

// Copies the file `from` over `to`, whether `to` exists or not.
void CopyOver(const fs::path& from, const fs::path& to) {
    // fs::copy_file with its default options fails when the target exists, so the bytes are read
    // and written again instead.
    WriteTestFile(to.string(), ReadTestFile(from.string()));
}

// Japanese text, so the title also tests that UTF-8 survives the command line, the manifest and
// the JSON output.
const char kTitle[] = "このプログラムは、次の書体のフォントを改訂版に更新します。";

// Each test gets its own scratch folder with writable copies of the releases, so a test may damage
// or swap them without touching the fixtures or other tests. Commands name files relative to that
// folder; Path gives the full path for access from the test itself.
class TovrelPatchPackageTest : public ::testing::Test {
  protected:
    // old/, new/ and customer/ hold the fixture releases under their installed names.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(TovrelPatchPath())) << "build the tovrel-patch target";
        for (const char* release : {"old", "new", "customer"}) {
            // The folder has to exist before the fonts are written into it.
            fs::create_directory(scratch_ / release);
            for (std::string_view name : kFixtureFontNames) {
                WriteTestFile(Path(release, name), ReadFixtureFont(release, name));
            }
        }
    }

    // Path("old", "ExampleSans-Bold") gives old/ExampleSans-Bold.otf inside the scratch folder.
    // The file name matters beyond the tests, as it is the name the font is installed under.
    std::string Path(std::string_view release, std::string_view name) const {
        return (scratch_ / release / (std::string(name) + ".otf")).string();
    }

    // Outside Windows the arguments are read by a shell: one refusal case relies on its $(printf
    // ...) to produce a byte that is not UTF-8. Names with spaces therefore need quotes.
    ToolRun Run(const std::string& arguments) {
        return RunTovrelPatch(arguments, scratch_.string());
    }

    // The package command's font operands for the fixture fonts `names`.
    static std::string FontOperands(std::initializer_list<std::string_view> names) {
        // Every font adds three operands with a space in front, so the result can be appended
        // straight to a command. "ExampleSans-Bold" gives " old/ExampleSans-Bold.otf
        // new/ExampleSans-Bold.otf 'Example Sans Bold'".
        std::string operands;
        for (std::string_view name : names) {
            operands += " old/" + std::string(name) + ".otf new/" + std::string(name) + ".otf '" +
                        DisplayName(name) + "'";
        }
        return operands;
    }

    // "ExampleSans-Regular" -> "Example Sans Regular".
    static std::string DisplayName(std::string_view name) {
        std::string display = "Example ";
        // Drops the 7 letters of "Example" and turns the hyphen into a space. A name shorter than
        // 7 characters would make substr throw.
        for (char c : name.substr(7)) display += c == '-' ? ' ' : c;
        return display;
    }

    std::vector<std::string> Entries(const std::string& folder = "") const {
        std::vector<std::string> names;
        // An empty `folder` lists the scratch folder itself. Just one level is read, so a package
        // shows up there as its folder name.
        for (const auto& entry : fs::directory_iterator(scratch_ / folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted because directory iteration has no specified order and the tests compare with
        // literal lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    CScratchFolder folder_;
    // Reads folder_, so it must be declared after it.
    const fs::path scratch_{folder_.Path()};
};

const std::string kAllFonts =
    " old/ExampleSans-Regular.otf new/ExampleSans-Regular.otf "
    "'Example Sans Regular'";

// Follows one package from making through verify to info, so that each later command reads what
// the first one really wrote.
TEST_F(TovrelPatchPackageTest, PackageWritesAFolderThatVerifiesAndDescribesItself) {
    ToolRun made = Run(std::string("package -o pkg --title '") + kTitle +
                       "' --download-id 31841 --download-id 31842" +
                       FontOperands({"ExampleSans-Regular", "ExampleSerif-Bold"}));
    ASSERT_EQ(made.status, 0) << made.err;
    // Only the end is compared; the output before the closing summary is left open.
    EXPECT_TRUE(made.out.ends_with("pkg: package of 2 fonts\n")) << made.out;
    // download-ids.txt is here because ids were given; a package made without them has no such
    // file.
    EXPECT_EQ(Entries("pkg"),
              (std::vector<std::string>{"ExampleSans-Regular.pa", "ExampleSans-Regular.pa.sum",
                                        "ExampleSerif-Bold.pa", "ExampleSerif-Bold.pa.sum",
                                        "download-ids.txt", "manifest.ini"}));
    // Entries are numbered from 1 in operand order, and resource ids run from 2001. Both sections
    // carry their own MAXNUM, which must cover their entries. Line ends are CRLF, and each display
    // name is preceded by two ideographic spaces and a middle dot.
    EXPECT_EQ(ReadTestText((scratch_ / "pkg/manifest.ini").string()),
              std::string("[UPDATE_FONT]\r\nMAXNUM=2\r\n"
                          "FONT_PAFILE1=ExampleSans-Regular.pa\r\nFONT_RESNUM1=2001\r\n"
                          "FONT_PAFILE2=ExampleSerif-Bold.pa\r\nFONT_RESNUM2=2002\r\n\r\n"
                          "[UPDATE_STARTDLG_STRING]\r\nMAIN_TEXTTITLE=") +
                  kTitle +
                  "\r\nMAXNUM=2\r\n"
                  "FONT_TEXTTITLE1=\u3000\u3000・Example Sans Regular\r\n"
                  "FONT_TEXTTITLE2=\u3000\u3000・Example Serif Bold\r\n");
    EXPECT_EQ(ReadTestText((scratch_ / "pkg/download-ids.txt").string()), "31841\r\n31842\r\n");
    // Nothing is left beside the package.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"customer", "new", "old", "pkg"}));

    // A customer copy may differ from the old release in its nameID 13 strings, so it is not
    // expected to become the new release byte for byte: it must keep those strings.
    ToolRun verified = Run("verify pkg old new --customers customer");
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out,
              "ExampleSans-Regular.otf: ok: the patch revises the old release into the new "
              "release, and 1 customer copy into it keeping its own nameID 13 strings\n"
              "ExampleSerif-Bold.otf: ok: the patch revises the old release into the new release, "
              "and 1 customer copy into it keeping its own nameID 13 strings\n");

    ToolRun json = Run("info --json pkg");
    EXPECT_EQ(json.status, 0) << json.err;
    // The fragments are matched one by one, so the fields between them are free to change.
    // baseRevision 65536 is 0x00010000, a 16.16 fixed-point 1.000.
    for (const std::string& expected :
         {std::string("\"usable\": true"), std::string("\"encoding\": \"UTF-8\""),
          std::string("\"title\": \"") + kTitle + "\"",
          std::string("\"downloadIds\": [\"31841\", \"31842\"]"),
          std::string("{\"number\": 2, \"patchFile\": \"ExampleSerif-Bold.pa\", \"resourceId\": "
                      "2002"),
          std::string("\"fontFileName\": \"ExampleSerif-Bold.otf\", \"headerRead\": true, "
                      "\"fontName\": \"Example Serif Bold\", \"baseRevision\": 65536")}) {
        EXPECT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;
    }
    ToolRun text = Run("info pkg");
    EXPECT_EQ(text.status, 0);
    // Stops after the resource id and its comma, so what info prints next on that line is not
    // pinned.
    EXPECT_NE(text.out.find("  1. ExampleSans-Regular.otf <- ExampleSans-Regular.pa (resource "
                            "2001, "),
              std::string::npos)
        << text.out;
}

// The list lies in a subfolder while the command runs in the folder above. A path such as
// ../old/ExampleSans-Bold.otf therefore finds its font only if it is taken from the list's folder.
TEST_F(TovrelPatchPackageTest, ListFileGivesTheFontsWithPathsFromItsFolder) {
    fs::create_directory(scratch_ / "lists");
    // Binary mode keeps the CRLF line ends as written. The comment line and the blank line must
    // both be passed over.
    std::ofstream(scratch_ / "lists/fonts.txt", std::ios::binary)
        << "# old\tnew\tname\r\n\r\n"
        << "../old/ExampleSans-Bold.otf\t../new/ExampleSans-Bold.otf\tExample Sans Bold\r\n";
    ToolRun made = Run("package -o pkg --title 表示 --list lists/fonts.txt");
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(Entries("pkg"),
              (std::vector<std::string>{"ExampleSans-Bold.pa", "ExampleSans-Bold.pa.sum",
                                        "manifest.ini"}));
    EXPECT_EQ(Run("verify pkg old new").status, 0);

    // The same manifest stored in Shift-JIS, as makers often keep it, verifies the same.
    std::string manifest = ReadTestText((scratch_ / "pkg/manifest.ini").string());
    // In Shift-JIS the first character of the title is 95 5C, and 5C alone is a backslash. A
    // reader that works byte by byte, without treating the pair as one character, would spoil the
    // title.
    manifest.replace(manifest.find("表示"), std::string("表示").size(), "\x95\x5C\x8E\xA6");
    const std::string indent = "\u3000\u3000・";
    // Replaces just the first occurrence, which is enough because the package has one font. A
    // second font's title would stay in UTF-8 and leave the manifest in mixed encodings.
    manifest.replace(manifest.find(indent), indent.size(), "\x81\x40\x81\x40\x81\x45");
    std::ofstream(scratch_ / "pkg/manifest.ini", std::ios::binary) << manifest;
    EXPECT_EQ(Run("verify pkg old new").status, 0);
    ToolRun json = Run("info --json pkg");
    // The title comes back as UTF-8 whatever the manifest is stored in.
    EXPECT_NE(json.out.find("\"encoding\": \"Shift-JIS (code page 932)\", \"title\": \"表示\""),
              std::string::npos)
        << json.out;

    std::ofstream(scratch_ / "lists/bad.txt", std::ios::binary)
        << "# comment\nold/a.otf new/a.otf name\n";
    ToolRun bad = Run("package -o pkg2 --title T --list lists/bad.txt");
    // A fault inside the list file gives 1, not the 2 of a wrong command line.
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err,
              "tovrel-patch: lists/bad.txt: line 2: expected the old release, the new release and "
              "the display name, separated by tabs\n");
}

TEST_F(TovrelPatchPackageTest, PackageRefusalsNameTheFileAndWriteNothing) {
    // Valid fonts under other names, so that the file name alone is the reason for a refusal.
    // Sans.otf and Sans-B.otf serve the matching rule: "Sans-B" is the stem "Sans" followed by 2
    // bytes, so with Sans.otf listed first its copies would go to the wrong font.
    fs::copy_file(Path("old", "ExampleSans-Regular"), scratch_ / "old/Regular.ttf");
    fs::copy_file(Path("old", "ExampleSans-Regular"), scratch_ / "old/Sans.otf");
    fs::copy_file(Path("old", "ExampleSans-Bold"), scratch_ / "old/Sans-B.otf");
    fs::create_directory(scratch_ / "full");
    std::ofstream(scratch_ / "full/keep.txt") << "keep";
    // Starts with a space so that it can be appended, and appended twice to name the same
    // installed font two times.
    const std::string regular = " old/ExampleSans-Regular.otf new/ExampleSans-Regular.otf Name";
    struct Case {
        std::string arguments;
        std::string expectedErr;  // the whole of stderr
    } cases[] = {
        {"package -o out --title T old/Regular.ttf new/ExampleSans-Regular.otf Name",
         "tovrel-patch: old/Regular.ttf: its file name must end in \".otf\": it is the name the "
         "font is installed under, by which the program finds installed copies\n"},
        {"package -o out --title T old/ExampleSans-Regular.otf old/ExampleSans-Regular.otf Name",
         "tovrel-patch: old/ExampleSans-Regular.otf: has the same fontRevision and fifth name "
         "record as the old release, so revised copies would be taken for the old release and "
         "revised again\n"},
        {"package -o out --title T" + regular + regular,
         "tovrel-patch: old/ExampleSans-Regular.otf: another font of the package is installed "
         "under the same name\n"},
        {"package -o out --title 'two\nlines'" + regular,
         "tovrel-patch: the title: holds a line break\n"},
#if !defined(_WIN32)  // a Windows command line is UTF-16: it carries no byte that is not UTF-8
        {"package -o out --title T old/ExampleSans-Regular.otf new/ExampleSans-Regular.otf "
         "\"$(printf '\\377')\"",
         "tovrel-patch: old/ExampleSans-Regular.otf: its display name is not UTF-8 text\n"},
#endif
        {"package -o out --title T old/Sans.otf new/ExampleSans-Regular.otf A "
         "old/Sans-B.otf new/ExampleSans-Bold.otf B",
         NativeSeparators(
             "tovrel-patch: out/manifest.ini: entry 2: installed copies named Sans-B.otf would be "
             "taken for Sans.otf (a name matches the first font whose file stem it begins with, "
             "followed by 0, 2 or 3 more bytes); list it before that font\n")},
        {"package -o full --title T" + regular,
         "tovrel-patch: full: exists and is not an empty folder; remove it or choose another\n"},
        {"package -o no/such/out --title T" + regular,
         "tovrel-patch: no/such/out: cannot create a folder beside it\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.expectedErr);
        // After each refusal the folder holds just what was there before: neither the output
        // folder nor a half-made package beside it.
        EXPECT_EQ(Entries(), (std::vector<std::string>{"customer", "full", "new", "old"}));
    }
    // The refused output folder must keep its content.
    EXPECT_EQ(Entries("full"), std::vector<std::string>{"keep.txt"});

    // An empty folder is taken.
    fs::create_directory(scratch_ / "empty");
    // An existing folder is no obstacle in itself; its content is.
    const ToolRun intoEmpty = Run("package -o empty --title T" + regular);
    EXPECT_EQ(intoEmpty.status, 0) << intoEmpty.err;
    EXPECT_EQ(Entries("empty"),
              (std::vector<std::string>{"ExampleSans-Regular.pa", "ExampleSans-Regular.pa.sum",
                                        "manifest.ini"}));
}

// Covers a missing -o, a missing title, a font one operand short of its three, no font at all, a
// verify without the new folder, and an unknown option.
TEST_F(TovrelPatchPackageTest, UsageErrorsExitWithTwo) {
    for (const std::string& arguments :
         {"package --title T" + kAllFonts, "package -o out" + kAllFonts,
          std::string("package -o out --title T old/a.otf new/a.otf"),
          std::string("package -o out --title T"), std::string("verify pkg old"),
          std::string("verify pkg old new --frobnicate")}) {
        SCOPED_TRACE(arguments);
        ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        // The usage text has to come with the error, whichever command it belongs to.
        EXPECT_NE(run.err.find("usage: tovrel-patch "), std::string::npos) << run.err;
    }
    ToolRun version = Run("--version");
    EXPECT_EQ(version.status, 0);
    // The version number itself is left open, so that a release does not break the test.
    EXPECT_TRUE(version.out.starts_with("tovrel-patch ")) << version.out;
}

// The steps build on each other. The package is made from intact releases, then files are changed
// around it; the swapped Bold and Serif releases stay in place to the end, so later checks must
// allow for their messages or show that verify stopped before reaching them.
TEST_F(TovrelPatchPackageTest, VerifyReportsEachFontAndFailsOnAnyFault) {
    ASSERT_EQ(Run("package -o pkg --title T" +
                  FontOperands({"ExampleSans-Regular", "ExampleSans-Bold", "ExampleSerif-Regular"}))
                  .status,
              0);
    // The Bold font's new release is not the release its patch makes; the Serif font's old
    // release is already the new one.
    CopyOver(Path("new", "ExampleSans-Regular"), Path("new", "ExampleSans-Bold"));
    // The patch expects revision 1.000 and now meets the new release at 1.001, stored as
    // 0x00010042: 0x42 / 65536 is about 0.001.
    CopyOver(Path("new", "ExampleSerif-Regular"), Path("old", "ExampleSerif-Regular"));
    ToolRun run = Run("verify pkg old new");
    // One faulty font does not stop the others: the sound one is still reported on stdout, and the
    // status is 1 for the whole run.
    EXPECT_EQ(run.status, 1);
    // Each failure once, on standard error.
    EXPECT_EQ(run.out,
              NativeSeparators(
                  "ExampleSans-Regular.otf: ok: the patch revises the old release into the new "
                  "release\n"));
    // new/ExampleSans-Bold.otf now holds the 4480-byte Regular release, while the patch still
    // makes the true Bold release of 4544 bytes, hence the two lengths.
    EXPECT_EQ(
        run.err,
        NativeSeparators(
            "tovrel-patch: old/ExampleSans-Bold.otf: the revised file is 4544 bytes long; the "
            "new release is 4480\n"
            "tovrel-patch: old/ExampleSerif-Regular.otf: is not the release the patch was made "
            "for: its fontRevision is 1.001 (0x00010042); the patch is for 1.000 "
            "(0x00010000)\n"));

    // The Regular font's new release saved again after the package was made.
    std::vector<uint8_t> resaved = ReadTestFile(Path("new", "ExampleSans-Regular"));
    // Kept so that the release can be put back after this step.
    const std::vector<uint8_t> shipped = resaved;
    // The modified date fills bytes 28 to 35 of 'head', so this moves it by one second. The length
    // stays the same, and verify has to find the difference by comparing content.
    resaved[FindFixtureTable(resaved, "head").value().offset + 35] ^= 1;  // modified
    WriteTestFile(Path("new", "ExampleSans-Regular"), resaved);
    // Searched for, not compared whole, because the Bold and Serif faults are still on stderr too.
    EXPECT_NE(Run("verify pkg old new")
                  .err.find(NativeSeparators(
                      "old/ExampleSans-Regular.otf: the revised file differs from "
                      "the new release in 'head' (modified); a font saved again gets "
                      "a new modified date")),
              std::string::npos);
    // Put back so that the next steps fail on the digest file alone and not on the changed date.
    WriteTestFile(Path("new", "ExampleSans-Regular"), shipped);

    // A digest file of another font: identification takes no copy for the old release it names.
    CopyOver(scratch_ / "pkg/ExampleSans-Bold.pa.sum", scratch_ / "pkg/ExampleSans-Regular.pa.sum");
    const ToolRun lookAlike = Run("verify pkg old new");
    // Both streams are joined because the test does not fix which of them carries the remark.
    EXPECT_NE((lookAlike.out + lookAlike.err).find("it is a look-alike"), std::string::npos)
        << lookAlike.out << lookAlike.err;
    // The same as version 1, without that identity: the engine refuses every revision.
    std::vector<uint8_t> digestOnly =
        ReadTestFile((scratch_ / "pkg/ExampleSans-Bold.pa.sum").string());
    // Cuts off everything after the first 32 bytes, the least length the tool accepts for a digest
    // file, and byte 5 is then set to match version 1. Changing one without the other would leave
    // a file that contradicts itself.
    digestOnly.resize(32);
    digestOnly[5] = 1;
    WriteTestFile((scratch_ / "pkg/ExampleSans-Regular.pa.sum").string(), digestOnly);
    ToolRun disproved = Run("verify pkg old new");
    EXPECT_EQ(disproved.status, 1);
    // The Regular font is the first in the package, so its message leads; those for the other
    // fonts follow.
    EXPECT_TRUE(disproved.err.starts_with(NativeSeparators(
        "tovrel-patch: old/ExampleSans-Regular.otf: the revision is refused: the revised "
        "font differs from the digest beside its patch, yet it is the new release: the "
        "digest file belongs to another patch or another new release, so make the package "
        "again\n")))
        << disproved.err;

    // A digest file that is none is refused as the build refuses it.
    std::ofstream(scratch_ / "pkg/ExampleSans-Regular.pa.sum", std::ios::binary) << "junk";
    // The whole of stderr is this one message although two releases are still wrong, so a
    // malformed digest file ends the run before any font is checked.
    EXPECT_EQ(
        Run("verify pkg old new").err,
        NativeSeparators(
            "tovrel-patch: pkg/ExampleSans-Regular.pa.sum: is not a revised-font digest file (32 "
            "bytes or more beginning with \"TVSM\")\n"));
    // Puts a well-formed digest file back, so that the manifest is the only malformed part of the
    // package in the cases below.
    CopyOver(scratch_ / "pkg/ExampleSans-Bold.pa.sum", scratch_ / "pkg/ExampleSans-Regular.pa.sum");

    // Manifests the build or the program would refuse.
    const std::string manifest = ReadTestText((scratch_ / "pkg/manifest.ini").string());
    // `cut` must occur in the manifest, or find() returns npos and replace() throws. MAXNUM=3
    // stands in both sections, so the first case includes the following key to show which is
    // meant. Raising it to 4 announces an entry that has no FONT_PAFILE4, which is why the message
    // quotes an empty name.
    struct Case {
        const char* cut;    // a line taken out of the manifest
        const char* added;  // and the line put in its place
        std::string expectedErr;
    } cases[] = {
        {"MAXNUM=3\r\nFONT_PAFILE1", "MAXNUM=4\r\nFONT_PAFILE1",
         "tovrel-patch: pkg/manifest.ini: entry 4: FONT_PAFILE4 must be the name of a patch "
         "file in the package folder (got '')\n"},
        {"FONT_TEXTTITLE2=", "X=",
         "tovrel-patch: pkg/manifest.ini: [UPDATE_STARTDLG_STRING] needs MAIN_TEXTTITLE, MAXNUM "
         "and every FONT_TEXTTITLEn up to it, or the start dialog shows no text\n"},
        {"FONT_RESNUM2=2002", "FONT_RESNUM2=2001",
         "tovrel-patch: pkg/manifest.ini: entry 2: resource id 2001 is used twice\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        // Starts again from the intact text, so that each case holds a single fault.
        std::string changed = manifest;
        changed.replace(changed.find(c.cut), std::string(c.cut).size(), c.added);
        std::ofstream(scratch_ / "pkg/manifest.ini", std::ios::binary) << changed;
        ToolRun refused = Run("verify pkg old new");
        EXPECT_EQ(refused.status, 1);
        // Not even the sound Regular font is reported: a bad manifest is refused before any font
        // is verified.
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, NativeSeparators(c.expectedErr));
    }
}

}  // namespace

}  // namespace tovrel
