/*
 * Makes the patch that the revision tests start from and judges a revised font against the release
 * it should have become. The judgement first marks the bytes that may differ, then compares the
 * rest one by one, and last recomputes the checksums from the revised bytes themselves. The
 * sanitizer gives a second opinion from outside the project's own code.
 */
#include "tests/engine/ReviseFontFixture.h"

#include <cstdlib>

#include "fontmodel/ByteOrder.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"

namespace tovrel {

CPatchBuilder FixturePatch(const std::string& name) {
    CPatchBuilder patch =
        WholeTablePatch(ReadFixtureFont("old", name), ReadFixtureFont("new", name));
    patch.FontName(FixtureFullName(name));
    return patch;
}

void ExpectRevisedCopy(const std::vector<uint8_t>& revised, const std::vector<uint8_t>& release,
                       const std::vector<uint8_t>& customer) {
    // Equal sizes are asserted because the loops below use the release's offsets in the revised
    // font.
    ASSERT_EQ(revised.size(), release.size());
    std::vector<bool> mayDiffer(release.size(), false);
    const FixtureTableRecord head = FindFixtureTable(release, "head").value();
    const std::string mac = FindFixtureNameString(customer, 1, 0, 0, 13).value();
    const std::string win = FindFixtureNameString(customer, 3, 1, 0x409, 13).value();
    for (const FixtureNameRecord& entry : FixtureNameRecords(release)) {
        if (entry.nameID != 13) continue;
        std::string expected = entry.platformID == 1 ? mac : win;
        // A serial of 10 bytes in a 12-byte record gains two zero bytes; one of 14 loses its last
        // two.
        expected.resize(entry.stringLength, '\0');
        EXPECT_EQ(entry.String(revised), expected)
            << "platform " << entry.platformID << " language " << entry.languageID;
        std::fill_n(mayDiffer.begin() + entry.stringStart, entry.stringLength, true);
    }
    for (size_t i = 0; i < 4; ++i) mayDiffer[head.offset + 8 + i] = true;
    const auto directory = FixtureTableRecords(release);
    for (size_t t = 0; t < directory.size(); ++t) {
        if (directory[t].tag != "name") continue;
        // The checksum is the second field of a directory record: for t = 5 it is at 12 + 80 + 4 =
        // 96 to 99.
        for (size_t i = 0; i < 4; ++i) mayDiffer[12 + 16 * t + 4 + i] = true;
    }
    size_t differences = 0;
    for (size_t i = 0; i < release.size(); ++i) {
        // The count rises only for bytes that differ, and the first five are reported, so a
        // shifted table does not flood the log.
        if (!mayDiffer[i] && revised[i] != release[i] && differences++ < 5) {
            ADD_FAILURE() << "byte " << i << " differs from the release";
        }
    }
    const FixtureTableRecord name = FindFixtureTable(revised, "name").value();
    EXPECT_EQ(name.checkSum, CalcTableCheckSum(revised.data() + name.offset, name.length));
    // With checkSumAdjustment filled in correctly, the 32-bit words of a whole OpenType file add
    // up to this constant.
    EXPECT_EQ(WordSum(revised, 0, revised.size()), 0xB1B0AFBAu);
}

#if defined(_WIN32)
// The sanitizer is a Linux tool: the Linux build runs it on the same revised fonts.
bool SanitizerAcceptsWhereInstalled(const std::string&) {
    return true;
}
#else
bool SanitizerAcceptsWhereInstalled(const std::string& path) {
    if (std::system("command -v ots-sanitize >/dev/null 2>&1") != 0) return true;
    const std::string command = "ots-sanitize '" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
#endif

}  // namespace tovrel
