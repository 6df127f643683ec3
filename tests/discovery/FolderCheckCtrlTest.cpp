/*
 * Checks how the catalogue of target fonts is built from a manifest and patch headers, and how
 * file names are matched against it. Most tests write a small package into an in-memory resource
 * provider, load the manifest from it and then build the catalogue, in that order, because the
 * catalogue takes its entries from the loaded manifest. Matching tests share the CCatalogue
 * fixture; tests of the building itself set up the steps by hand, to vary one of them. The last
 * two use the demo package and the process-wide objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"
#include "support/FileHelpers.h"
#include "support/PackageFolder.h"
#include "support/TextBytes.h"

namespace tovrel {

namespace {

// The fixed 53-byte header of a patch: magic, 32-byte font name (cut or NUL-padded),
// big-endian base revision, then zeros (new length, table count 0, date stamp).
std::vector<uint8_t> PatchHeaderBytes(const std::string& fontName, uint32_t baseRevision,
                                      const std::string& magic = "QZTP") {
    // Four bytes of magic, 32 of name and 4 of revision make 40; the final resize adds 13 zeros.
    // The "QZTX" case changes only the magic, so that nothing else can be the reason for a
    // refusal.
    std::vector<uint8_t> bytes = Bytes(magic);
    std::string name = fontName.substr(0, 32);
    // Pads a short name with NULs. A name of 32 or more characters fills the field and leaves no
    // NUL to end it.
    name.resize(32, '\0');
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Highest byte first: 0x00010042 is stored as 00 01 00 42.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(baseRevision >> shift));
    }
    bytes.resize(53, 0);
    return bytes;
}

// A manifest of the entries `stems`, patch i + 1 in resource 2000 + i + 1; `maxNum` may
// announce more entries than there are.
std::string ManifestOf(const std::vector<std::string>& stems, size_t maxNum) {
    // The announced number is written as given, independent of `stems`, so a test can make the
    // manifest promise entries it lacks.
    std::string text = "[UPDATE_FONT]\r\nMAXNUM=" + std::to_string(maxNum) + "\r\n";
    for (size_t i = 0; i < stems.size(); ++i) {
        const auto n = std::to_string(i + 1);
        // Keys count from 1 and resources from 2001: {"A", "B"} gives FONT_PAFILE1=A.pa with
        // FONT_RESNUM1=2001, then FONT_PAFILE2=B.pa with FONT_RESNUM2=2002.
        text += "FONT_PAFILE" + n + "=" + stems[i] + ".pa\r\nFONT_RESNUM" + n + "=" +
                std::to_string(2001 + i) + "\r\n";
    }
    return text;
}

// A manifest and a catalogue of the targets `stems`, each with a good patch header whose font
// name is the stem.
class CCatalogue {
  public:
    // The resources must be complete before Load, and the manifest loaded before BuildTargetList.
    // A target's index in the catalogue is then its index in `stems`, which the tests rely on when
    // they call GetTargetFont.
    explicit CCatalogue(const std::vector<std::string>& stems) {
        resources.Add("INIFILE", 2000, Bytes(ManifestOf(stems, stems.size())));
        for (size_t i = 0; i < stems.size(); ++i) {
            resources.Add("FONT_PA", static_cast<uint16_t>(2001 + i),
                          PatchHeaderBytes(stems[i], 0x10000));
        }
        manifest.Load();
        catalogue.BuildTargetList();
    }

    // The order of these members matters: they are initialised as declared, and each is
    // constructed from the ones above it.
    CMemoryResourceProvider resources;
    CResFileCtrl manifest{resources};
    CFolderCheckCtrl catalogue{resources, manifest};
};

// What counts is the number of bytes between the stem and ".otf": none, two or three match. The
// stem here has 19 bytes, so names of 23, 25 and 26 bytes can match, and the 24 bytes of
// "ExampleSans-RegularX.otf" cannot.
TEST(FolderCheckCtrlTest, MatchesCopiesOfTheTargetFileName) {
    const CCatalogue built({"ExampleSans-Regular"});
    const std::pair<const char*, bool> cases[] = {
        {"ExampleSans-Regular.otf", true},
        {"ExampleSans-Regular_0.otf", true},     // two more bytes
        {"ExampleSans-Regular_12.otf", true},    // three more bytes
        {"ExampleSans-RegularX.otf", false},     // one more byte
        {"ExampleSans-Regular_123.otf", false},  // four more bytes
        {"ExampleSans-Regular.OTF", false},      // the extension is compared case-sensitively
        {"ExampleSans-Regular.otf.bak", false},
        {"ExampleSans-Regular", false},
        {"Old-ExampleSans-Regular.otf", false},  // contains the stem, but not at the start
        {"ExampleSans-Regul.otf", false},        // shorter than the stem
        {"examplesans-regular.otf", false},      // the stem is compared case-sensitively
        {"ExampleSans-Regularあ.otf", true},     // three more bytes, one character
    };
    for (const auto& [name, matches] : cases) {
        SCOPED_TRACE(name);
        const TargetFontInfo* target = built.catalogue.FindTarget(name);
        EXPECT_EQ(target != nullptr, matches);
        if (target) {
            // Compares addresses: the answer is the catalogue's own record, not a copy of it.
            EXPECT_EQ(target, built.catalogue.GetTargetFont(0));
        }
    }
}

TEST(FolderCheckCtrlTest, MatchesAPathByItsFileNameOnly) {
    const CCatalogue built({"ExampleSans-Regular"});
    // The second path has the target's name only as a folder, and the third ends in a slash, which
    // leaves no file name to match.
    const std::pair<const char*, bool> cases[] = {
        {"/Fonts/ExampleSans-Regular_0.otf", true},
        {"/ExampleSans-Regular.otf/other.otf", false},
        {"/fonts/ExampleSans-Regular.otf/", false},
        {"ExampleSans-Regular.otf", true},
    };
    for (const auto& [path, matches] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(built.catalogue.FindTargetByPath(path) != nullptr, matches);
    }
}

TEST(FolderCheckCtrlTest, FirstMatchingTargetInCatalogueOrderWins) {
    const CCatalogue built({"ExampleSans", "ExampleSans-B"});
    // "-B" is two bytes past "ExampleSans", so the first target takes this file although the
    // second has exactly its name. The order of the manifest's entries therefore decides between
    // targets whose stems overlap.
    EXPECT_EQ(built.catalogue.FindTarget("ExampleSans-B.otf"), built.catalogue.GetTargetFont(0));
    // Five bytes past "ExampleSans", three past "ExampleSans-B".
    EXPECT_EQ(built.catalogue.FindTarget("ExampleSans-Bold.otf"), built.catalogue.GetTargetFont(1));
}

TEST(FolderCheckCtrlTest, BuildsOneRecordPerEntryFromTheManifestAndThePatchHeader) {
    CMemoryResourceProvider resources;
    // 67538 is 65536 + 2002: the patch is found under the low 16 bits, 2002, while the record
    // keeps the whole number. The folder in "sub/ExampleSans-Bold.pa" is there to be dropped from
    // the names.
    resources.Add("INIFILE", 2000,
                  Bytes("[UPDATE_FONT]\r\nMAXNUM=2\r\nFONT_PAFILE1=sub/ExampleSans-Bold.pa\r\n"
                        "FONT_RESNUM1=67538\r\nFONT_PAFILE2=Long.pa\r\nFONT_RESNUM2=2003\r\n"));
    resources.Add("FONT_PA", 2002, PatchHeaderBytes("Example Sans Bold", 0x00010042));
    // A name field without NUL is taken whole.
    resources.Add("FONT_PA", 2003, PatchHeaderBytes(std::string(40, 'N'), 0xFFFFFFFF));
    CResFileCtrl manifest(resources);
    manifest.Load();
    CFolderCheckCtrl catalogue(resources, manifest);
    EXPECT_EQ(catalogue.BuildTargetList(), 1);

    // An assertion that ends the test, because GetTargetFont throws for an index past the end.
    ASSERT_EQ(catalogue.m_targetFonts.size(), 2u);
    const TargetFontInfo* bold = catalogue.GetTargetFont(0);
    EXPECT_EQ(bold->patchFileName, "ExampleSans-Bold.pa");
    EXPECT_EQ(bold->fontFileName, "ExampleSans-Bold.otf");
    EXPECT_EQ(bold->fontFullName, "Example Sans Bold");
    EXPECT_EQ(bold->fileStem, "ExampleSans-Bold");
    EXPECT_EQ(bold->baseRevision, 0x00010042u);
    EXPECT_EQ(bold->patchResId, 67538);
    // The 40 characters given were cut to the 32 of the field.
    EXPECT_EQ(catalogue.GetTargetFont(1)->fontFullName, std::string(32, 'N'));
    EXPECT_EQ(catalogue.GetTargetFont(1)->baseRevision, 0xFFFFFFFFu);

    EXPECT_EQ(catalogue.m_collectDownloads, 1);
    EXPECT_TRUE(catalogue.m_foundFonts.empty());
    // Two records allow the indexes 0 and 1, so 2 and -1 are the nearest refused on either side.
    // No search has run, so even found font 0 is out of range.
    EXPECT_THROW(catalogue.GetTargetFont(2), std::out_of_range);
    EXPECT_THROW(catalogue.GetTargetFont(-1), std::out_of_range);
    EXPECT_THROW(catalogue.GetFoundFont(0), std::out_of_range);
}

struct BrokenPackageCase {
    const char* name;
    // What the catalogue finds where the manifest's third patch was (nothing: removed).
    std::optional<std::vector<uint8_t>> thirdPatch;
    // The MAXNUM of the manifest, which has four entries in each case.
    size_t announced;
    std::vector<std::string> expectedStems;
};

// A bad entry costs only itself: the targets after it are still built and move up, so "D" takes
// index 2 when "C" is skipped. An index in the catalogue is therefore not always one in the
// manifest.
TEST(FolderCheckCtrlTest, EntriesWithoutAReadablePatchHeaderAreSkipped) {
    const std::vector<std::string> stems = {"A", "B", "C", "D"};
    const BrokenPackageCase cases[] = {
        {"good package", PatchHeaderBytes("C", 1), 4, {"A", "B", "C", "D"}},
        {"bad magic", PatchHeaderBytes("C", 1, "QZTX"), 4, {"A", "B", "D"}},
        {"missing resource", std::nullopt, 4, {"A", "B", "D"}},
        {"empty resource", std::vector<uint8_t>{}, 4, {"A", "B", "D"}},
        {"header cut short", Bytes("QZTP short"), 4, {"A", "B", "D"}},
        {"manifest announces more entries than it has",
         PatchHeaderBytes("C", 1),
         6,
         {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manifest is read with every patch present; the catalogue meets the broken one.
        CMemoryResourceProvider manifestResources;
        // Two providers keep the steps apart. If the manifest were loaded from the broken package,
        // a lost entry could be the manifest's doing instead of the catalogue's.
        CMemoryResourceProvider catalogueResources;
        manifestResources.Add("INIFILE", 2000, Bytes(ManifestOf(stems, c.announced)));
        for (uint16_t i = 0; i < stems.size(); ++i) {
            manifestResources.Add("FONT_PA", 2001 + i, PatchHeaderBytes(stems[i], 1));
            // Index 2 is resource 2003, left out here and added below with the case's bytes. No
            // value leaves the resource missing; an empty vector adds one of zero length.
            if (i != 2) catalogueResources.Add("FONT_PA", 2001 + i, PatchHeaderBytes(stems[i], 1));
        }
        if (c.thirdPatch) catalogueResources.Add("FONT_PA", 2003, *c.thirdPatch);
        CResFileCtrl manifest(manifestResources);
        manifest.Load();
        // Four even where six are announced: the manifest counts the entries it has. It also shows
        // that all four reached the catalogue.
        ASSERT_EQ(manifest.m_count, 4);
        CFolderCheckCtrl catalogue(catalogueResources, manifest);
        // The answer is 1 even when an entry was skipped, so it does not tell whether the
        // catalogue is complete.
        EXPECT_EQ(catalogue.BuildTargetList(), 1);
        std::vector<std::string> builtStems;
        for (const auto& target : catalogue.m_targetFonts) builtStems.push_back(target->fileStem);
        EXPECT_EQ(builtStems, c.expectedStems);
    }
}

TEST(FolderCheckCtrlTest, DemoPackageCataloguesTheOldFixtureReleases) {
    const auto resources = LoadPackageFolder(kDemoPackageFolder);
    CResFileCtrl manifest(resources);
    manifest.Load();
    CFolderCheckCtrl catalogue(resources, manifest);
    catalogue.BuildTargetList();
    const std::pair<const char*, const char*> expected[] = {
        {"ExampleSans-Regular", "Example Sans Regular"},
        {"ExampleSans-Bold", "Example Sans Bold"},
        {"ExampleSerif-Regular", "Example Serif Regular"},
        {"ExampleSerif-Bold", "Example Serif Bold"},
    };
    // Must hold before the loop, which reads four records by index.
    ASSERT_EQ(catalogue.m_targetFonts.size(), std::size(expected));
    for (int i = 0; i < 4; ++i) {
        const auto& [stem, fullName] = expected[i];
        SCOPED_TRACE(stem);
        const TargetFontInfo* target = catalogue.GetTargetFont(i);
        EXPECT_EQ(target->fileStem, stem);
        EXPECT_EQ(target->fontFileName, std::string(stem) + ".otf");
        EXPECT_EQ(target->patchFileName, std::string(stem) + ".pa");
        EXPECT_EQ(target->fontFullName, fullName);
        EXPECT_EQ(target->baseRevision, 0x00010000u);  // the old release, 1.000
        EXPECT_EQ(target->patchResId, 2001 + i);
        // Each target's own file name leads back to its own record, so no earlier target in the
        // demo package takes a later one's file.
        EXPECT_EQ(catalogue.FindTarget(target->fontFileName), target);
    }
}

TEST(FolderCheckCtrlTest, ProcessWideCatalogueCoversTheEmbeddedManifest) {
    CFolderCheckCtrl* catalogue = GetFolderCheckCtrl();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(GetFolderCheckCtrl(), catalogue);
    // Equal sizes mean that no entry of the embedded manifest was skipped; the next check keeps
    // two empty lists from passing.
    EXPECT_EQ(catalogue->m_targetFonts.size(), GetResFileCtrl()->m_entries.size());
    EXPECT_FALSE(catalogue->m_targetFonts.empty());
    // The catalogue goes first, since it is built from the manifest. `catalogue` must not be used
    // after this call.
    ReleaseFolderCheckCtrl();
    ReleaseResFileCtrl();
}

}  // namespace

}  // namespace tovrel
