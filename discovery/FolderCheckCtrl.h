#pragma once
// What the program knows about the fonts it revises and the installed copies it finds: the
// target catalogue, built from the manifest entries and their patch headers, the copies the
// drive search accepted and the downloaded font files it collected for deletion.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "discovery/FoundFontInfo.h"
#include "discovery/TargetFontInfo.h"
#include "platform/ResourceProvider.h"

class CResFileCtrl;

class CFolderCheckCtrl {
  public:
    // Borrows the package's resources (the patches, the download IDs) and its loaded manifest;
    // both must outlive the object. The catalogue stays empty until BuildTargetList.
    CFolderCheckCtrl(const CResourceProvider& resources, const CResFileCtrl& manifest)
        : m_resources(resources), m_manifest(manifest) {}
    virtual ~CFolderCheckCtrl() = default;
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
    const TargetFontInfo* FindTargetByPath(std::string_view path) const;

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
    const CResourceProvider& m_resources;
    const CResFileCtrl& m_manifest;
};

// The process-wide catalogue over the program's own resources and the process-wide manifest
// (GetResFileCtrl). The first call creates it and builds the target list; later calls return
// the same object. Release it before the manifest it borrows.
CFolderCheckCtrl* GetFolderCheckCtrl();

// Destroys the process-wide catalogue, if there is one.
void ReleaseFolderCheckCtrl();
