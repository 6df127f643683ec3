#pragma once
// The package manifest: the fonts the package revises and the introduction text of the start
// dialog. The manifest resource (package/PackageFormat.h, which describes its sections and keys)
// is extracted to a temporary INI file that lives as long as the manifest is loaded, and read
// through the profile reader. Failures show only in the counts and in an empty start text.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "package/UpdateFontInfo.h"
#include "platform/ResourceProvider.h"

namespace tovrel {

class CFolderHandle;
class CProfileReader;

class CResFileCtrl {
  public:
    // Borrows `resources` (the manifest and the patches) for the object's lifetime.
    explicit CResFileCtrl(const CResourceProvider& resources) : m_resources(resources) {}
    // Clears: the temporary INI file goes with the object.
    virtual ~CResFileCtrl();
    CResFileCtrl(const CResFileCtrl&) = delete;
    CResFileCtrl& operator=(const CResFileCtrl&) = delete;

    // Extracts the manifest to a new temporary INI file and reads the font entries 1, 2, ...
    // up to MAXNUM into m_entries, stopping at the first incomplete one: its FONT_PAFILE
    // missing, empty or with an empty or over-long stem; its FONT_RESNUM missing, 0 or not a
    // number; or its patch resource missing or empty. Without a manifest resource, a temporary
    // file or a MAXNUM of at least 1, no entries are read.
    void Load();

    // Deletes the temporary INI file (if Load made one) and every entry. m_maxNum and m_count
    // keep their values.
    void Clear();

    // The start dialog's text: the introductory sentence, LF LF, then each display line
    // followed by LF. Empty when the sentence, the line count or any of the lines is missing
    // or empty. Reads the temporary file again on every call.
    std::string GetStartDialogText() const;

    // The entries Load accepted, entry 1 first.
    std::vector<UpdateFontInfo> m_entries;
    // The temporary INI file this object created; empty when there is none.
    std::string m_iniPath;
    // The open folder it is in and its name there, where it is read and removed: never by the
    // path, which someone could re-point.
    const CFolderHandle* m_iniFolder = nullptr;
    std::string m_iniName;
    // [UPDATE_FONT] MAXNUM as read; 0 until read.
    int32_t m_maxNum = 0;
    // The number of entries Load accepted (the size of m_entries after Load).
    int32_t m_count = 0;

  private:
    // Writes `bytes` to a new temporary file, owner-only and created exclusively: a name that
    // is taken (a file, a link) is never opened, another name is tried instead. Sets
    // m_iniPath and answers 1 when the whole file is written; answers 0 and leaves nothing
    // behind otherwise.
    [[nodiscard]] int WriteTemporaryIni(std::span<const uint8_t> bytes);

    // Reads entry n; answers 1 and appends it when it is complete, else 0.
    [[nodiscard]] int ReadEntry(const CProfileReader& profile, int32_t n);

    const CResourceProvider& m_resources;
};

// The process-wide manifest over the program's own resources. The first call creates it and
// loads it; later calls return the same object.
CResFileCtrl* GetResFileCtrl();

// Clears and destroys the process-wide manifest, if there is one; the next GetResFileCtrl makes
// a new one.
void ReleaseResFileCtrl();

}  // namespace tovrel
