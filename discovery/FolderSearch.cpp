// The drive and folder search of CFolderCheckCtrl: every fixed drive is walked depth first for
// installed copies of the target fonts and for the files the font maker's download service
// keeps in its download folder; then the places where the system and its users install fonts,
// which may lie deeper than the walk goes, are searched by the same rules.

#include <algorithm>

#include "discovery/FolderCheckCtrl.h"
#include "discovery/ReachablePaths.h"
#include "engine/OpenTypeManager.h"
#include "package/DownloadIds.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/PathNames.h"

namespace tovrel {

namespace {

// Subfolders met by every folder search of the process; never reset.
unsigned g_folderCount = 0;

// A drive root has depth 0; a folder is opened only when its depth plus one is at most this,
// so the root and the folders down to six levels below it are opened. The limit dates from
// systems whose fonts lived two levels below a root; the places where fonts are installed today
// may lie deeper and are searched on their own, each as if it were a root.
constexpr int kDepthLimit = 7;

// One progress text per this many subfolders met.
constexpr unsigned kFoldersPerReport = 20;

constexpr const char* kDriveCollectedText = "ドライブを検索しました。";
constexpr const char* kFolderSearchedText = "を検索しています。";

// Candidate font files are the files whose name contains this.
constexpr std::string_view kFontFileMark = ".otf";

// The folder in which the download service keeps its files, and the least byte position at
// which it may start in a full path.
std::string DownloadFolderSegment() {
    std::string segment;
    for (const char* part : {"Lumeca", "Fonts", "Download", "add"}) {
        segment += kPathSeparator;
        segment += part;
    }
    return segment + kPathSeparator;
}
constexpr size_t kDownloadSegmentLeastPosition = 6;

// Answers the callback's wish to stop; a search without a callback never stops.
bool Report(SearchStatusCallback callback, void* context, const std::string& text) {
    return callback != nullptr && callback(text.c_str(), context) != 0;
}

// Records the identity of the file at `path` in `seen`; false when it was there already. A file
// whose identity cannot be read is taken as new.
bool IsFirstReach(const std::string& path, std::set<std::pair<uint64_t, uint64_t>>& seen) {
    std::optional<FileIdentity> identity = GetFileIdentity(path);
    if (!identity) return true;
    return seen.insert({identity->device, identity->inode}).second;
}

}  // namespace

int CFolderCheckCtrl::Search(SearchStatusCallback callback, void* context) {
    int result = CollectDrives(callback, context);
    if (result != 0) result = SearchDrives(callback, context);
    if (result != 0) result = SearchKnownFontPlaces(callback, context);
    return result;
}

int CFolderCheckCtrl::CollectDrives(SearchStatusCallback callback, void* context) {
    if (!m_driveProvider) m_driveProvider = CreateSystemDriveProvider();
    std::optional<std::vector<DriveRoot>> drives = m_driveProvider->ListDrives();
    if (!drives) return 0;
    for (const DriveRoot& drive : *drives) {
        m_driveStrings.push_back(drive.root);
        if (drive.type == kDriveFixed) m_drives[drive.root] = kDriveFixed;
        if (Report(callback, context, drive.root + kDriveCollectedText)) return 0;
    }
    return 1;
}

int CFolderCheckCtrl::SearchDrives(SearchStatusCallback callback, void* context) {
    for (const auto& [root, type] : m_drives) {
        if (SearchFolder(root, callback, context, 0) == 0) return 0;
    }
    return 1;
}

int CFolderCheckCtrl::SearchFolder(const std::string& path, SearchStatusCallback callback,
                                   void* context, int depth) {
    int level = depth + 1;
    if (level > kDepthLimit) return 1;
    for (const FolderEntry& entry : ListFolder(path)) {
        if (!entry.isFolder) {
            ExamineFile(path, entry.name);
            continue;
        }
        std::string subfolder = path + entry.name + kPathSeparator;
        ++g_folderCount;
        if (g_folderCount % kFoldersPerReport == 0 &&
            Report(callback, context, subfolder + kFolderSearchedText)) {
            return 0;
        }
        if (SearchFolder(subfolder, callback, context, level) == 0) return 0;
    }
    return 1;
}

int CFolderCheckCtrl::SearchKnownFontPlaces(SearchStatusCallback callback, void* context) {
    if (!m_knownFontPlaces) m_knownFontPlaces = CreateSystemKnownFontPlaces();
    std::set<std::string> searchedRoots;
    for (const auto& [root, type] : m_drives) searchedRoots.insert(root);
    CReachablePaths reachable(m_driveStrings, std::move(searchedRoots));
    for (const std::string& folder : m_knownFontPlaces->ListFontFolders()) {
        if (reachable.IsReachableFolder(folder) &&
            SearchFolder(folder, callback, context, 0) == 0) {
            return 0;
        }
    }
    for (const std::string& file : m_knownFontPlaces->ListInstalledFontFiles()) {
        if (!reachable.IsReachableFile(file)) continue;
        const size_t nameStart = file.rfind(kPathSeparator) + 1;
        ExamineFile(file.substr(0, nameStart), file.substr(nameStart));
    }
    return 1;
}

void CFolderCheckCtrl::SetDriveProvider(std::unique_ptr<CDriveProvider> provider) {
    m_driveProvider = std::move(provider);
}

void CFolderCheckCtrl::SetKnownFontPlaces(std::unique_ptr<CKnownFontPlaces> places) {
    m_knownFontPlaces = std::move(places);
}

unsigned CFolderCheckCtrl::FolderCount() {
    return g_folderCount;
}

void CFolderCheckCtrl::ExamineFile(const std::string& path, const std::string& name) {
    if (name.find(kFontFileMark) != std::string::npos) {
        if (const TargetFontInfo* target = FindTarget(name)) {
            ExamineCandidate(path + name, *target);
        }
    }
    if (m_collectDownloads == 1) {
        if (!m_downloadIds) m_downloadIds = ReadDownloadIds(m_resources);
        if (std::find(m_downloadIds->begin(), m_downloadIds->end(), name) != m_downloadIds->end()) {
            CollectDownloadFile(path + name);
        }
    }
}

void CFolderCheckCtrl::ExamineCandidate(const std::string& fullPath, const TargetFontInfo& target) {
    if (!IsFirstReach(fullPath, m_examinedFonts)) return;
    COpenTypeManager manager;
    if (!manager.IsRevisionCandidate(fullPath, target)) return;
    auto found = std::make_unique<FoundFontInfo>();
    found->filePath = fullPath;
    m_foundFonts.push_back(std::move(found));
}

void CFolderCheckCtrl::CollectDownloadFile(const std::string& fullPath) {
    static const std::string segment = DownloadFolderSegment();
    size_t position = fullPath.find(segment);
    if (position == std::string::npos || position < kDownloadSegmentLeastPosition) return;
    if (!IsFirstReach(fullPath, m_collectedDownloads)) return;
    m_downloadFiles.push_back(fullPath);
}

}  // namespace tovrel
