#pragma once
// What the program knows about the fonts it revises and the installed copies it finds: the
// target catalogue, built from the manifest entries and their patch headers, the copies the
// drive search accepted and the downloaded font files it collected for deletion.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "discovery/FoundFontInfo.h"
#include "discovery/SearchEvent.h"
#include "discovery/SearchStatusCallback.h"
#include "package/TargetFontInfo.h"
#include "package/TargetFontLookup.h"
#include "platform/DriveProvider.h"
#include "platform/KnownFontPlaces.h"
#include "platform/ResourceProvider.h"

namespace tovrel {

class CFolderHandle;
class CResFileCtrl;

class CFolderCheckCtrl : public CTargetFontLookup {
  public:
    // Borrows the package's resources (the patches, the download IDs) and its loaded manifest;
    // both must outlive the object. The catalogue stays empty until BuildTargetList.
    CFolderCheckCtrl(const CResourceProvider& resources, const CResFileCtrl& manifest)
        : m_resources(resources), m_manifest(manifest) {}
    ~CFolderCheckCtrl() override = default;
    CFolderCheckCtrl(const CFolderCheckCtrl&) = delete;
    CFolderCheckCtrl& operator=(const CFolderCheckCtrl&) = delete;

    // Fills m_targetFonts with one record per manifest entry, in manifest order, whose patch
    // resource exists and has a header starting with the magic "QZTP"; other entries are
    // skipped silently. Replaces any earlier catalogue. Always answers 1.
    int BuildTargetList();

    // The record at `index`; an index outside the list throws std::out_of_range.
    const TargetFontInfo* GetTargetFont(int index) const;
    const FoundFontInfo* GetFoundFont(int index) const;

    // The first target, in catalogue order, that the file name `name` (a folder in it plays no
    // part) is a copy of, or null. The name must end in ".otf" (lower case) and its stem must be
    // the target's stem, either alone or followed by two or three more bytes.
    const TargetFontInfo* FindTarget(std::string_view name) const;

    // FindTarget of the file name part of the full path `path`.
    const TargetFontInfo* FindTargetByPath(std::string_view path) const override;

    // ---- Drive and folder search ----

    // Collects the drives, then searches the fixed ones for installed copies of the targets
    // and for downloaded font files, and then the known font places on them. Answers 1 when it
    // ran to its end, 0 when the drive list was not available or the callback asked to stop;
    // what was found until then stays.
    int Search(SearchStatusCallback callback, void* context);

    // Fills m_driveStrings with every drive root and m_drives with the fixed ones, reporting
    // each root with the drive text. Answers 0 when the drive list is not
    // available or the callback asked to stop, else 1.
    int CollectDrives(SearchStatusCallback callback, void* context);

    // Searches each root of m_drives in order; answers 0 as soon as one search stops, else 1.
    int SearchDrives(SearchStatusCallback callback, void* context);

    // Searches the folder `path` (ending with the path separator), `depth` levels below its
    // drive root, and its subfolders depth first, down to six levels below the root. Every 20th
    // subfolder met in the process is reported with the folder text. A folder that
    // cannot be read is passed over. Answers 0 when the callback asked to stop, else 1.
    int SearchFolder(const std::string& path, SearchStatusCallback callback, void* context,
                     int depth);

    // Searches, after the walk, the places where fonts are installed whatever their depth: each
    // known font folder that lies on a searched drive as SearchFolder does from a drive root,
    // and each file the system lists as installed that lies on one. A place lies on a searched
    // drive when the walk could reach it without its depth limit: through real folders only,
    // never through a link or into another drive. Answers 0 when the callback asked to stop,
    // else 1.
    int SearchKnownFontPlaces(SearchStatusCallback callback, void* context);

    // The texts the search reports (discovery/SearchStatusCallback.h), copied; the views borrow
    // and must outlive the object. Until given, the reports carry empty texts.
    void SetSearchTexts(const SearchTexts& texts) { m_searchTexts = texts; }

    // The drive list CollectDrives asks; the system's unless a test gives its own.
    void SetDriveProvider(std::unique_ptr<CDriveProvider> provider);

    // The font places SearchKnownFontPlaces asks; the system's unless a test gives its own.
    void SetKnownFontPlaces(std::unique_ptr<CKnownFontPlaces> places);

    // Where the search reports each of its events (SearchEvent.h), with `context`; a null
    // callback (the default) reports nothing.
    void SetSearchEventReport(SearchEventCallback callback, void* context);

    // The number of subfolders every folder search of this process has met so far.
    static unsigned FolderCount();

    // Every drive root the system listed, in its order (filled by the search).
    std::vector<std::string> m_driveStrings;
    // The fixed drives to search, by root, with their drive type.
    std::map<std::string, int> m_drives;
    // The installed copies accepted for revision, in the order they were found.
    std::vector<std::unique_ptr<FoundFontInfo>> m_foundFonts;
    // The target catalogue, in manifest order.
    std::vector<std::unique_ptr<TargetFontInfo>> m_targetFonts;
    // Full paths of downloaded copies of the target fonts, deleted after a successful revision.
    std::vector<std::string> m_downloadFiles;
    // 1: the search collects downloaded font files.
    int32_t m_collectDownloads = 1;

  private:
    // SearchFolder's walk of the open `folder` and its subfolders, each opened in the folder
    // that listed it.
    int SearchOpenFolder(const CFolderHandle& folder, SearchStatusCallback callback, void* context,
                         int depth);
    // The candidate and download-file steps for the file `name` of the open `folder`.
    void ExamineFile(const CFolderHandle& folder, const std::string& name);
    void ExamineCandidate(const CFolderHandle& folder, const std::string& name,
                          const TargetFontInfo& target);
    void CollectDownloadFile(const std::string& fullPath);
    void ReportEvent(SearchEventKind kind, const std::string& path, std::string detail = {}) const;

    SearchTexts m_searchTexts;
    std::unique_ptr<CDriveProvider> m_driveProvider;
    std::unique_ptr<CKnownFontPlaces> m_knownFontPlaces;
    SearchEventCallback m_eventCallback = nullptr;
    void* m_eventContext = nullptr;
    // The download IDs of the package, read on the first search.
    std::optional<std::vector<std::string>> m_downloadIds;
    // Files already examined as candidates and files already collected for deletion, so that a
    // file reached through two paths (a hard link, a bind mount, a link) gives one record.
    std::set<std::pair<uint64_t, uint64_t>> m_examinedFonts;
    std::set<std::pair<uint64_t, uint64_t>> m_collectedDownloads;

    const CResourceProvider& m_resources;
    const CResFileCtrl& m_manifest;
};

// The process-wide catalogue over the program's own resources and the process-wide manifest
// (GetResFileCtrl). The first call creates it and builds the target list; later calls return
// the same object. Release it before the manifest it borrows.
CFolderCheckCtrl* GetFolderCheckCtrl();

// Destroys the process-wide catalogue, if there is one.
void ReleaseFolderCheckCtrl();

}  // namespace tovrel
