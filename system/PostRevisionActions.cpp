#include "system/PostRevisionActions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "platform/FolderHandle.h"
#include "platform/PathNames.h"
#include "system/RunLog.h"

namespace tovrel {

namespace {

// The folders (with their trailing separator) of the found fonts, each once, in the order found.
std::vector<std::string> RevisedFolders(const CFolderCheckCtrl& catalogue) {
    std::vector<std::string> folders;
    for (const auto& found : catalogue.m_foundFonts) {
        const std::string_view path = found->filePath;
        std::string folder(path.substr(0, path.size() - FileNamePart(path).size()));
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

// Removes the download copy at `path`, opening its folder without following a symbolic link on
// the way, so that a folder swapped for a link to another one never has a file removed from
// it. A link at the path is removed itself.
bool RemoveDownloadCopy(const std::string& path) {
    CFolderHandle folder;
    return folder.OpenFolderOf(path) && folder.RemoveFile(folder.FileName()) != 0;
}

}  // namespace

void BroadcastFontChange(CSystemActions& actions) {
    actions.BroadcastFontChange();
}

void RunPostRevisionActions(const CFolderCheckCtrl& catalogue, CSystemActions& actions,
                            CRunLog* log) {
    CRunLog silent;
    CRunLog& record = log != nullptr ? *log : silent;
    for (const std::string& path : catalogue.m_downloadFiles) {
        const bool removed = RemoveDownloadCopy(path);
        record.Write("delete download copy: " + path + (removed ? ": deleted" : ": not deleted"));
    }
    const std::vector<std::string> folders = RevisedFolders(catalogue);
    for (const std::string& folder : folders) record.Write("renew font cache: " + folder);
    actions.RefreshFontCache(folders);
}

int RestartSystem(CSystemActions& actions) {
    return actions.RestartSystem();
}

}  // namespace tovrel
