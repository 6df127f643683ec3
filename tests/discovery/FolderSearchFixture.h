#pragma once
// A catalogue of one target font searched for in a folder tree whose folders stand for drives:
// shared by the suite's portable and system-only tests of the search.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "package/PackageFormat.h"
#include "package/ResFileCtrl.h"
#include "platform/ListedDriveProvider.h"
#include "platform/ListedKnownFontPlaces.h"
#include "platform/MemoryResourceProvider.h"
#include "resources/ReportTexts.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/TempTree.h"

namespace tovrel {

inline const std::vector<std::string> kDownloadIds = {"10234", "20345", "30456", "40567"};

inline std::string FixtureFont(const std::string& release, const std::string& name) {
    std::ifstream file(TestPath(FixtureFontPath(release, name)), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << release << "/" << name;
    return bytes.str();
}

// Records every status text and answers "stop" for the first text that `stopWhen` picks.
struct StatusRecorder {
    std::vector<std::string> texts;
    std::function<bool(const std::string&)> stopWhen = [](const std::string&) { return false; };

    static int Callback(const char* text, void* context) {
        auto* recorder = static_cast<StatusRecorder*>(context);
        recorder->texts.emplace_back(text);
        return recorder->stopWhen(text) ? 1 : 0;
    }

    std::vector<std::string> FolderTexts() const {
        std::vector<std::string> folderTexts;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(folderTexts),
                     [](const std::string& t) { return t.ends_with("を検索しています。"); });
        return folderTexts;
    }
};

class FolderSearchTest : public ::testing::Test {
  protected:
    FolderSearchTest() {
        std::string ids;
        for (const std::string& id : kDownloadIds) ids += id + "\n";
        resources_.Add(std::string(kDownloadIdResourceType), kDownloadIdResourceId,
                       std::vector<uint8_t>(ids.begin(), ids.end()));
        ctrl_ = MakeCatalogue();
    }

    // A catalogue whose one target is ExampleSans-Regular, release 1.000.
    std::unique_ptr<CFolderCheckCtrl> MakeCatalogue() {
        auto ctrl = std::make_unique<CFolderCheckCtrl>(resources_, manifest_);
        ctrl->SetSearchTexts(ProgramSearchTexts());
        auto target = std::make_unique<TargetFontInfo>();
        target->fontFileName = "ExampleSans-Regular.otf";
        target->fileStem = "ExampleSans-Regular";
        target->fontFullName = "Example Sans Regular";
        target->baseRevision = 0x00010000;
        target->patchResId = 2001;
        ctrl->m_targetFonts.push_back(std::move(target));
        ctrl->SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(
            std::vector<std::string>{}, std::vector<std::string>{}));
        return ctrl;
    }

    // The drives, given as folders of the tree (made here) with their types.
    void UseDrives(const std::vector<std::pair<std::string, int>>& drives) {
        std::vector<DriveRoot> roots;
        for (const auto& [folder, type] : drives) roots.push_back({tree_.MakeFolder(folder), type});
        ctrl_->SetDriveProvider(std::make_unique<CListedDriveProvider>(roots));
    }

    // Places a copy of the fixture font `release`/ExampleSans-Regular.otf at `relative`.
    std::string PlaceFont(const std::string& relative, const std::string& release = "old") {
        return tree_.WriteFile(relative, FixtureFont(release, "ExampleSans-Regular"));
    }

    // The known font places: the font folders `folders` (full paths) and the font files
    // `listed` (relative to the tree).
    void UseKnownPlaces(const std::vector<std::string>& folders,
                        const std::vector<std::string>& listed) {
        std::vector<std::string> files;
        for (const std::string& file : listed) files.push_back(tree_.Path(file));
        ctrl_->SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(folders, files));
    }

    int Search() { return ctrl_->Search(StatusRecorder::Callback, &recorder_); }

    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        for (const auto& found : ctrl_->m_foundFonts) paths.push_back(found->filePath);
        return paths;
    }

    std::vector<std::string> DownloadPaths() const { return ctrl_->m_downloadFiles; }

    CTempTree tree_;
    CMemoryResourceProvider resources_;
    CResFileCtrl manifest_{resources_};  // never loaded: the test names the targets itself
    std::unique_ptr<CFolderCheckCtrl> ctrl_;
    StatusRecorder recorder_;
};

}  // namespace tovrel
