#pragma once
// Revising installed copies of the fixture fonts in a scratch install folder, with the program's
// temporary folder pointed at a scratch folder: shared by the suite's portable and system-only
// tests of the revision.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "resources/ReportTexts.h"
#include "support/FileHelpers.h"
#include "support/PatchBuilder.h"
#include "support/ProgressRecorder.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "support/TestPackage.h"

namespace tovrel {

inline const char* const kFontNames[] = {"ExampleSans-Regular", "ExampleSans-Bold",
                                         "ExampleSerif-Regular", "ExampleSerif-Bold"};
inline const std::vector<int> kAllReports = {10, 20, 30, 40, 55, 65, 75, 90, 100};

// The patch the fixture release `name` is revised with, in the form the tests change.
CPatchBuilder FixturePatch(const std::string& name);

// What revising `customer` must give: the new release, except the strings of its nameID 13
// records (the customer's, Macintosh to Macintosh and Windows to every other platform, cut
// or zero-padded to the record's length), the 'name' checksum and checkSumAdjustment.
void ExpectRevisedCopy(const std::vector<uint8_t>& revised, const std::vector<uint8_t>& release,
                       const std::vector<uint8_t>& customer);

// Where the opentype sanitizer is installed, whether it accepts the font at `path`; true where
// it is not.
bool SanitizerAcceptsWhereInstalled(const std::string& path);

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
        COpenTypeManager manager(package.Resources(), package.CCatalogue());
        manager.SetReportTexts(ProgramRevisionTexts());
        return manager.ReviseFont(path, callback, recorder, 1, 0);
    }

    // Nothing but the installed fonts in the install folder, nothing in the program's own
    // temporary folder and nothing else in the shared one.
    void ExpectNoFilesLeft(size_t installedFonts = 1) {
        EXPECT_EQ(TestFolderNames(installFolder_.Path()).size(), installedFonts);
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
    }

    CScratchFolder installFolder_;
    CScratchFolder temporaryFolder_;
    CTemporaryFolderOverride temporaryOverride_{temporaryFolder_.Path()};
};

}  // namespace tovrel
