// Whether an installed file is the release a patch was made for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "fontmodel/OpenTypeFormat.h"
#include "package/TargetFontInfo.h"
#include "support/ByteVectorBuilder.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/PatchBuilder.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

const std::string kName = "ExampleSerif-Regular";

// The base revision is the old release's 1.0 in 16.16 form; the new release has the same full name
// but carries 0x00010042, so the revision is what tells them apart.
TargetFontInfo FixtureTarget() {
    TargetFontInfo target;
    target.fontFullName = FixtureFullName(kName);
    target.baseRevision = 0x00010000;
    return target;
}

// The most memory the process has held since the last ResetPeakMemory, in bytes.
uint64_t PeakMemory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line reads like "VmHWM:   5120 kB": the label has 6 characters, and stoull skips the
    // blanks and stops before the unit, giving 5120 * 1024 bytes.
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

void ResetPeakMemory() {
    // On Linux this value sets the peak back to what the process holds now; an earlier, higher
    // peak would otherwise hide what identification takes.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The 'name' header takes 6 bytes and each record 12. Four bytes before record 0 is therefore the
// record count, which a case below lowers to 4.
size_t NameRecordOffset(const std::vector<uint8_t>& font, size_t position) {
    return FindFixtureTable(font, "name").value().offset + 6 + 12 * position;
}

}  // namespace

TEST(OpenTypeManagerIdentificationTest, AcceptsOnlyTheReleaseThePatchWasMadeFor) {
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", kName);
    const size_t headOffset = FindFixtureTable(customer, "head").value().offset;
    // The fixture has to contain BASE: 0 means not found, and the DSIG tag would then overwrite
    // the start of the file instead of a directory tag.
    const size_t baseRecord = [&] {
        const auto directory = FixtureTableRecords(customer);
        for (size_t t = 0; t < directory.size(); ++t) {
            if (directory[t].tag == "BASE") return 12 + 16 * t;
        }
        return size_t{0};
    }();
    struct Case {
        const char* what;
        std::vector<uint8_t> font;
        std::function<void(std::vector<uint8_t>*, TargetFontInfo*)> change;
        bool expected;
    };
    const Case cases[] = {
        {"the customer's copy", customer, {}, true},
        {"the old release itself", ReadFixtureFont("old", kName), {}, true},
        {"the revised release", ReadFixtureFont("new", kName), {}, false},
        {"a table outside the accepted list: identification does not look", customer,
         [&](auto* font, auto*) { std::copy_n("DSIG", 4, font->begin() + baseRecord); }, true},
        {"TrueType outlines", customer,
         [](auto* font, auto*) { WriteBigEndian32(font, 0, 0x00010000); }, false},
        {"a font collection", customer,
         [](auto* font, auto*) { std::copy_n("ttcf", 4, font->begin()); }, false},
        {"revision one unit higher", customer,
         [&](auto* font, auto*) { WriteBigEndian32(font, headOffset + 4, 0x00010001); }, false},
        {"name differing in letter case", customer,
         [](auto*, TargetFontInfo* target) { target->fontFullName = "Example serif Regular"; },
         false},
        {"name the target's followed by more", customer,
         [](auto*, TargetFontInfo* target) { target->fontFullName = "Example Serif"; }, false},
        {"fifth record a Windows string (first byte zero)", customer,
         [&](auto* font, auto*) {
             // Point the fifth record at the string of the Windows full name.
             const auto records = FixtureNameRecords(*font);
             for (size_t k = 0; k < records.size(); ++k) {
                 if (records[k].platformID == 3 && records[k].nameID == 4) {
                     // The four bytes at +8 are the record's length and string offset. Copying
                     // them leaves the fifth record's platform and name IDs alone while its text
                     // becomes UTF-16, whose first byte is zero for a Latin letter.
                     std::copy_n(font->begin() + NameRecordOffset(*font, k) + 8, 4,
                                 font->begin() + NameRecordOffset(*font, 4) + 8);
                     break;
                 }
             }
         },
         false},
        {"fewer than five name records", customer,
         [&](auto* font, auto*) { WriteBigEndian16(font, NameRecordOffset(*font, 0) - 4, 4); },
         false},
        {"head table past the end of the file", customer,
         [&](auto* font, auto*) { font->resize(headOffset + 20); }, false},
        {"empty file", {}, {}, false},
    };
    CScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> font = c.font;
        TargetFontInfo target = FixtureTarget();
        // Rows that use the fixture as it is have an empty function, which would throw if called.
        if (c.change) c.change(&font, &target);
        WriteTestFile(folder.File("font.otf"), font);
        COpenTypeManager manager;
        EXPECT_EQ(manager.IsRevisionCandidate(folder.File("font.otf"), target), c.expected);
        // Identification only reads, and it leaves no image in the manager.
        EXPECT_EQ(ReadTestFile(folder.File("font.otf")), font);
        EXPECT_TRUE(manager.image.empty());
    }
    COpenTypeManager manager;
    EXPECT_FALSE(manager.IsRevisionCandidate(folder.File("missing.otf"), FixtureTarget()));
    EXPECT_FALSE(manager.IsRevisionCandidate(folder.Path(), FixtureTarget()));
}

// A huge sparse file named like a target costs identification kilobytes, not its size: one
// larger than any font is refused from its size, any other is read only where its directory,
// 'head' and 'name' lie. The test measures the memory identification takes in a child process.
TEST(OpenTypeManagerIdentificationTest, HugeFilesCostOnlyWhatIdentificationReads) {
    CScratchFolder folder;
    const std::vector<uint8_t> font = ReadFixtureFont("old", kName);
    // A valid font extended to 4 GiB is refused for its size, while one of exactly
    // kLargestFontFile is accepted, so the limit itself is allowed. The last row has the right
    // signature but zeros behind it, so its directory counts no tables.
    const struct {
        const char* name;
        std::vector<uint8_t> start;
        uint64_t size;
        bool expected;
    } cases[] = {
        {"huge.otf", font, uint64_t{4} << 30, false},
        {"zeros.otf", {}, uint64_t{200} << 20, false},
        {"largest.otf", font, kLargestFontFile, true},
        {"otto.otf", {'O', 'T', 'T', 'O'}, kLargestFontFile, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        WriteTestFile(folder.File(each.name), each.start);
        std::filesystem::resize_file(folder.File(each.name), each.size);
        const auto identifyAndMeasure = [&] {
            ResetPeakMemory();
            const uint64_t before = PeakMemory();
            COpenTypeManager manager;
            const bool candidate =
                manager.IsRevisionCandidate(folder.File(each.name), FixtureTarget());
            const uint64_t used = PeakMemory() - before;
            // The child can answer only by its exit code: 2 for a wrong verdict, 1 for more than 4
            // MiB taken, 0 when both are right. A failed expectation inside it would not reach the
            // parent.
            std::exit(candidate != each.expected ? 2 : used > (uint64_t{4} << 20) ? 1 : 0);
        };
        EXPECT_EXIT(identifyAndMeasure(), testing::ExitedWithCode(0), "");
    }
}

// The same findings object serves all three calls, so each has to reset what the one before left:
// the revision of new.otf must be gone after tt.otf, and readable must fall back to false for the
// missing file.
TEST(OpenTypeManagerIdentificationTest, FindingsTellWhyAFontIsNoCandidate) {
    CScratchFolder folder;
    COpenTypeManager manager;
    CandidateFindings findings;

    WriteTestFile(folder.File("new.otf"), ReadFixtureFont("new", kName));
    EXPECT_FALSE(manager.IsRevisionCandidate(folder.File("new.otf"), FixtureTarget(), &findings));
    EXPECT_TRUE(findings.readable);
    EXPECT_TRUE(findings.isCff);
    EXPECT_EQ(findings.fontRevision, 0x00010042u);
    EXPECT_EQ(findings.fontName, FixtureFullName(kName));

    // Only a header with the TrueType version and no tables: the file is readable, but it is not
    // CFF and no revision is found.
    WriteTestFile(folder.File("tt.otf"), {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(manager.IsRevisionCandidate(folder.File("tt.otf"), FixtureTarget(), &findings));
    EXPECT_TRUE(findings.readable);
    EXPECT_FALSE(findings.isCff);
    EXPECT_FALSE(findings.fontRevision.has_value());

    EXPECT_FALSE(
        manager.IsRevisionCandidate(folder.File("missing.otf"), FixtureTarget(), &findings));
    EXPECT_FALSE(findings.readable);
}

}  // namespace tovrel
