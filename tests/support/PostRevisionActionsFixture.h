#pragma once
// A catalogue with found fonts and download copies in a temporary tree, and system actions that
// are only written down: what the actions after a revision work on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"
#include "support/FakeSystem.h"
#include "support/TempTree.h"

namespace tovrel {

class PostRevisionActionsTest : public ::testing::Test {
  protected:
    // A found font at `relative` in the tree.
    void AddFound(const std::string& relative) {
        auto found = std::make_unique<FoundFontInfo>();
        found->filePath = tree_.WriteFile(relative, "font");
        catalogue_.m_foundFonts.push_back(std::move(found));
    }

    CTempTree tree_;
    CMemoryResourceProvider resources_;
    CResFileCtrl manifest_{resources_};
    CFolderCheckCtrl catalogue_{resources_, manifest_};
    CFakeSystemActions actions_;
};

}  // namespace tovrel
