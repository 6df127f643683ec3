/*
 * Turns the embedded manifest into a list of font entries and the start dialog's text. Load writes
 * the manifest to a temporary file, reads the entry count and passes each number to ReadEntry,
 * which checks the entry against the patch resources. The folder and name that WriteTemporaryIni
 * sets are shared: GetStartDialogText reads the file through them and Clear removes it, so there
 * is text only between a successful Load and the next Clear.
 */
#include "package/ResFileCtrl.h"

#include <string_view>

#include "package/PackageFormat.h"
#include "platform/FolderHandle.h"
#include "platform/NewFile.h"
#include "platform/PathNames.h"
#include "platform/ProfileReader.h"

namespace tovrel {

namespace {

constexpr size_t kValueBufferSize = kMaxManifestValueBytes + 1;
constexpr size_t kSentenceBufferSize = kMaxIntroductionBytes + 1;

}  // namespace

CResFileCtrl::~CResFileCtrl() {
    Clear();
}

void CResFileCtrl::Load() {
    Clear();
    // Clear leaves both counts alone, so they are zeroed here, before an early return below could
    // leave numbers from a previous load.
    m_count = 0;
    m_maxNum = 0;
    const auto manifest = m_resources.LookupResource(kManifestResourceType, kManifestResourceId);
    if (!manifest || !WriteTemporaryIni(*manifest)) return;

    const CProfileReader profile(*m_iniFolder, m_iniName);
    std::string maxNum;
    if (profile.ReadString(kManifestFontSection, kManifestCountKey, "", kValueBufferSize,
                           &maxNum) == 0)
        return;
    m_maxNum = ParseIntegerLikeAtol(maxNum);
    // The first refused entry ends the loop: with MAXNUM 5 and entry 3 incomplete, m_count ends at
    // 2 and m_maxNum stays 5.
    for (int32_t n = 1; n <= m_maxNum && ReadEntry(profile, n); ++n) ++m_count;
}

int CResFileCtrl::ReadEntry(const CProfileReader& profile, int32_t n) {
    std::string patchFile;
    if (profile.ReadString(kManifestFontSection, ManifestNumberedKey(kManifestPatchFileKey, n), "",
                           kValueBufferSize, &patchFile) == 0) {
        return 0;
    }
    const std::string_view patchFileName = FileNamePart(patchFile);
    const std::string_view stem = StemOf(patchFileName);
    if (!IsTakenPatchFileStem(stem)) return 0;

    const int32_t patchResId =
        profile.ReadInt(kManifestFontSection, ManifestNumberedKey(kManifestPatchIdKey, n), -1);
    if (patchResId == 0) return 0;
    const auto patch =
        m_resources.LookupResource(kPatchResourceType, static_cast<uint16_t>(patchResId & 0xFFFF));
    if (!patch || patch->empty()) return 0;

    m_entries.push_back({std::string(stem) + ".otf", patchResId, std::string(patchFileName)});
    return 1;
}

int CResFileCtrl::WriteTemporaryIni(std::span<const uint8_t> bytes) {
    // "<seconds since 1970><0..254>.ini": the name form the program has always used.
    CNewFile file;
    if (!file.CreateTemporary(".ini", FileAccess::OwnerOnly) || !file.Write(bytes) ||
        !file.Keep()) {
        return 0;
    }
    // Set only once Keep has succeeded, so a non-null folder means a complete file that this
    // object made and Clear may remove.
    m_iniPath = file.Path();
    m_iniFolder = file.Folder();
    m_iniName = file.Name();
    return 1;
}

void CResFileCtrl::Clear() {
    // Forget the name either way: a later Clear must not delete a file someone else made.
    if (m_iniFolder != nullptr) (void)m_iniFolder->RemoveFile(m_iniName);
    m_iniPath.clear();
    m_iniFolder = nullptr;
    m_iniName.clear();
    m_entries.clear();
}

std::string CResFileCtrl::GetStartDialogText() const {
    if (m_iniFolder == nullptr) return {};
    const CProfileReader profile(*m_iniFolder, m_iniName);
    std::string text;
    if (profile.ReadString(kManifestStartTextSection, kManifestIntroductionKey, "",
                           kSentenceBufferSize, &text) == 0) {
        return {};
    }
    text += "\n\n";
    std::string lineCount;
    if (profile.ReadString(kManifestStartTextSection, kManifestCountKey, "", kValueBufferSize,
                           &lineCount) == 0) {
        return {};
    }
    const int32_t lines = ParseIntegerLikeAtol(lineCount);
    // A count of 0 or less adds no lines and leaves the sentence with its two LFs. One missing
    // line discards everything gathered so far, so a partial list is not returned.
    for (int32_t i = 1; i <= lines; ++i) {
        std::string line;
        if (profile.ReadString(kManifestStartTextSection,
                               ManifestNumberedKey(kManifestDisplayLineKey, i), "",
                               kValueBufferSize, &line) == 0) {
            return {};
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace tovrel
