// The drive and folder search of CFolderCheckCtrl: every fixed drive is walked depth first for
// installed copies of the target fonts and for the files the font maker's download service
// keeps in its download folder; then the places where the system and its users install fonts,
// which may lie deeper than the walk goes, are searched by the same rules.

#include <algorithm>
#include <cstdio>

#include "discovery/FolderCheckCtrl.h"
#include "discovery/ReachablePaths.h"
#include "engine/OpenTypeManager.h"
#include "engine/RevisionProgress.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/ReleaseIdentity.h"
#include "fontmodel/RevisedFontDigest.h"
#include "package/DownloadIds.h"
#include "package/PackageFormat.h"
#include "package/RevisedFontSum.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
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

// Whether the file `name` of the open `folder` is the font that the patch of `target` makes: its
// bytes, the per-copy ones aside, have the digest the package carries for the patch. False when
// the package carries none or the file cannot be read (as a regular file, never through a link).
bool IsRevisedRelease(const CFolderHandle& folder, const std::string& name,
                      const TargetFontInfo& target, const CResourceProvider& resources) {
    const std::optional<std::span<const uint8_t>> sum =
        resources.LookupResource(kSumResourceType, static_cast<uint16_t>(target.patchResId));
    std::string reason;
    const std::optional<RevisedFontDigest> expected =
        sum ? DecodeRevisedFontSum(*sum, &reason) : std::nullopt;
    std::vector<uint8_t> image;
    uint64_t names = 0;
    return expected && folder.ReadWholeFile(name, &image, 0, kLargestFontFile, &names) != 0 &&
           ComputeRevisedFontDigest(image) == expected;
}

// Why identification did not take the file `name` of the open `folder` for `target`, from what
// it saw there.
std::string RefusalReason(const CFolderHandle& folder, const std::string& name,
                          const CandidateFindings& seen, const TargetFontInfo& target,
                          const CResourceProvider& resources) {
    if (!seen.readable) return "unreadable or empty";
    if (!seen.isCff) return "not an OpenType font with CFF outlines";
    if (IsRevisedRelease(folder, name, target, resources)) return "already revised";
    if (!seen.identityDifferences.empty()) {
        return "a look-alike of the release: its full name and fontRevision agree, but " +
               DescribeIdentityDifferences(seen.identityDifferences);
    }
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
        if (Report(callback, context, FillInText(m_searchTexts.driveSearched, drive.root))) {
            return 0;
        }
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
    if (depth + 1 > kDepthLimit) return 1;
    // A place to search from is reached through real folders only, as the walk below it is.
    CFolderHandle folder;
    if (!folder.OpenFolder(path, PathLinks::Refused)) return 1;
    return SearchOpenFolder(folder, callback, context, depth);
}

int CFolderCheckCtrl::SearchOpenFolder(const CFolderHandle& folder, SearchStatusCallback callback,
                                       void* context, int depth) {
    const int level = depth + 1;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (!entry.isFolder) {
            ExamineFile(folder, entry.name);
            continue;
        }
        std::string subfolder = folder.FolderPath() + entry.name + kPathSeparator;
        ++g_folderCount;
        if (g_folderCount % kFoldersPerReport == 0 &&
            Report(callback, context, FillInText(m_searchTexts.folderSearching, subfolder))) {
            return 0;
        }
        if (level + 1 > kDepthLimit) continue;
        // Opened in the folder just listed: a subfolder swapped for a link since is not entered.
        CFolderHandle opened;
        if (!opened.OpenSubfolder(folder, entry.name)) continue;
        if (SearchOpenFolder(opened, callback, context, level) == 0) return 0;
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
        CFolderHandle folder;
        if (reachable.IsReachableFile(file) && folder.OpenFolderOf(file, PathLinks::Refused)) {
            ExamineFile(folder, folder.FileName());
        }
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

void CFolderCheckCtrl::ExamineFile(const CFolderHandle& folder, const std::string& name) {
    const std::string fullPath = folder.FolderPath() + name;
    if (name.find(kFontFileMark) != std::string::npos) {
        if (const TargetFontInfo* target = FindTarget(name)) {
            ExamineCandidate(folder, name, *target);
        }
    }
    if (m_collectDownloads == 1) {
        if (!m_downloadIds) m_downloadIds = ReadDownloadIds(m_resources);
        if (std::find(m_downloadIds->begin(), m_downloadIds->end(), name) != m_downloadIds->end()) {
            CollectDownloadFile(fullPath);
        }
    }
}

void CFolderCheckCtrl::ExamineCandidate(const CFolderHandle& folder, const std::string& name,
                                        const TargetFontInfo& target) {
    const std::string fullPath = folder.FolderPath() + name;
    if (!IsFirstReach(fullPath, m_examinedFonts)) {
        ReportEvent(SearchEventKind::kFileSeenBefore, fullPath);
        return;
    }
    COpenTypeManager manager;
    // The findings, and the reason that may take a reading of the whole file, only when someone
    // listens: without them a look-alike costs its tables up to the first difference.
    const bool listened = m_eventCallback != nullptr;
    CandidateFindings seen;
    if (!manager.IsRevisionCandidate(folder, name, target, listened ? &seen : nullptr)) {
        if (listened) {
            ReportEvent(SearchEventKind::kFileRefused, fullPath,
                        RefusalReason(folder, name, seen, target, m_resources));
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
