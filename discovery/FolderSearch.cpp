// The drive and folder search of CFolderCheckCtrl: every fixed drive is walked depth first for
// installed copies of the target fonts and for the files the font maker's download service
// keeps in its download folder; then the places where the system and its users install fonts,
// which may lie deeper than the walk goes, are searched by the same rules.

#include <algorithm>
#include <cstdio>

#include "discovery/FolderCheckCtrl.h"
#include "discovery/ReachablePaths.h"
#include "engine/OpenTypeManager.h"
#include "fontmodel/RevisedFontDigest.h"
#include "package/DownloadIds.h"
#include "package/RevisedFontSum.h"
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

// A 'head' fontRevision (16.16 fixed point) as the font's maker writes it: "1.002".
std::string RevisionText(uint32_t revision) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%03u", revision >> 16,
                  static_cast<unsigned>(((revision & 0xFFFFu) * 1000u + 0x8000u) >> 16));
    return text;
}

// Whether the file at `path` is the font that the patch of `target` makes: its bytes, the
// per-copy ones aside, have the digest the package carries for the patch. False when the
// package carries none or the file cannot be read.
bool IsRevisedRelease(const std::string& path, const TargetFontInfo& target,
                      const CResourceProvider& resources) {
    const std::optional<std::span<const uint8_t>> sum =
        resources.LookupResource(kSumResourceType, static_cast<uint16_t>(target.patchResId));
    std::string reason;
    const std::optional<SRevisedFontDigest> expected =
        sum ? DecodeRevisedFontSum(*sum, &reason) : std::nullopt;
    std::vector<uint8_t> image;
    return expected && ReadWholeFile(path, &image, 0, COpenTypeManager::kLargestFontFile) != 0 &&
           ComputeRevisedFontDigest(image) == expected;
}

// Why identification did not take the file at `path` for `target`, from what it saw there.
std::string RefusalReason(const std::string& path, const CandidateFindings& seen,
                          const TargetFontInfo& target, const CResourceProvider& resources) {
    if (!seen.readable) return "unreadable or empty";
    if (!seen.isCff) return "not an OpenType font with CFF outlines";
    if (IsRevisedRelease(path, target, resources)) return "already revised";
    return "not the release: fontRevision " +
           (seen.fontRevision ? RevisionText(*seen.fontRevision) : "missing") + ", full name \"" +
           seen.fontName.value_or("") + "\" (the patch revises " +
           RevisionText(target.baseRevision) + ", \"" + target.fontFullName + "\")";
}

}  // namespace

void CFolderCheckCtrl::SetSearchEventReport(SearchEventCallback callback, void* context) {
    m_eventCallback = callback;
    m_eventContext = context;
}

void CFolderCheckCtrl::ReportEvent(SearchEventKind kind, const std::string& path,
                                   std::string detail) const {
    if (m_eventCallback != nullptr)
        m_eventCallback({kind, path, std::move(detail)}, m_eventContext);
}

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
        ReportEvent(SearchEventKind::kDriveListed, drive.root,
                    drive.type == kDriveFixed ? "fixed" : "not fixed");
        if (Report(callback, context, drive.root + kDriveCollectedText)) return 0;
    }
    return 1;
}

int CFolderCheckCtrl::SearchDrives(SearchStatusCallback callback, void* context) {
    for (const auto& [root, type] : m_drives) {
        ReportEvent(SearchEventKind::kDriveSearched, root);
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
        if (!reachable.IsReachableFolder(folder)) continue;
        ReportEvent(SearchEventKind::kFontPlaceSearched, folder);
        if (SearchFolder(folder, callback, context, 0) == 0) return 0;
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
    if (!IsFirstReach(fullPath, m_examinedFonts)) {
        ReportEvent(SearchEventKind::kFileSeenBefore, fullPath);
        return;
    }
    COpenTypeManager manager;
    CandidateFindings seen;
    if (!manager.IsRevisionCandidate(fullPath, target, &seen)) {
        // The reason may take a reading of the whole file: only when someone listens.
        if (m_eventCallback != nullptr) {
            ReportEvent(SearchEventKind::kFileRefused, fullPath,
                        RefusalReason(fullPath, seen, target, m_resources));
        }
        return;
    }
    ReportEvent(SearchEventKind::kFileTaken, fullPath, target.fontFullName);
    auto found = std::make_unique<FoundFontInfo>();
    found->filePath = fullPath;
    m_foundFonts.push_back(std::move(found));
}

void CFolderCheckCtrl::CollectDownloadFile(const std::string& fullPath) {
    static const std::string segment = DownloadFolderSegment();
    size_t position = fullPath.find(segment);
    if (position == std::string::npos || position < kDownloadSegmentLeastPosition) return;
    if (!IsFirstReach(fullPath, m_collectedDownloads)) return;
    ReportEvent(SearchEventKind::kDownloadCopyFound, fullPath);
    m_downloadFiles.push_back(fullPath);
}

}  // namespace tovrel
