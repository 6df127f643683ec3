#pragma once
// The revision engine: tells whether an installed font file is the release a patch was made
// for, and revises one such file in place, keeping the copy's own nameID 13 strings.
//
// An object serves one font (or one candidate file) at a time; Clear readies it for the next.
// Operations that answer a result code answer a RevisionResult (engine/RevisionResult.h). The
// operations live in files named after their concern: CandidateIdentification.cpp,
// RevisionPipeline.cpp, NameCarryOver.cpp and CheckSumFinalisation.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/CandidateFindings.h"
#include "engine/RevisionProgressCallback.h"
#include "engine/RevisionProof.h"
#include "engine/RevisionResult.h"
#include "fontmodel/NameRecordObject.h"
#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/OpenTypeObject.h"
#include "fontmodel/TagObject.h"
#include "package/MakeSabunData.h"
#include "platform/FolderHandle.h"
#include "platform/LargeBuffer.h"
#include "platform/ReplaceCalls.h"

namespace tovrel {

class CReadOnlyFile;
class CResourceProvider;
class CRevisionProgress;
class CTargetFontLookup;
struct TargetFontInfo;

class COpenTypeManager : public COpenTypeObject {
  public:
    // For identification only: ReviseFont on such an object finds no patch
    // (kRevisePatchUnusable).
    COpenTypeManager();
    // For revision: patches come from `resources`, the font's target record (with its patch id)
    // from `targets`; the installed font is replaced through `calls` (the system's unless a test
    // gives the answers of another). All are borrowed and must outlive the object.
    COpenTypeManager(const CResourceProvider& resources, const CTargetFontLookup& targets,
                     const CReplaceCalls& calls = SystemReplaceCalls());
    ~COpenTypeManager() override;
    COpenTypeManager(const COpenTypeManager&) = delete;
    COpenTypeManager& operator=(const COpenTypeManager&) = delete;

    // ---- Identification ----

    // True when the file at `fontPath` is a revision candidate for `target`: it begins with
    // 'OTTO', a 'head' table's fontRevision equals target.baseRevision, the fifth name record
    // of a 'name' table equals target.fontFullName, and, when the target carries the old
    // release's identity, the file's identity is that one (else it is a look-alike). Reads the
    // file's table directory and its 'head' and 'name' tables (CFontExcerpt), then, for the
    // identity, only the tables whose lengths are the release's, one at a time; never writes
    // it; a file larger than kLargestFontFile is not read at all. When `findings` is given, it
    // receives what was seen, whatever the answer, with every way a look-alike differs from
    // the release. The path is followed as it stands: for a file a user names.
    bool IsRevisionCandidate(const std::string& fontPath, const TargetFontInfo& target,
                             CandidateFindings* findings = nullptr);

    // The same for the file `name` of the open `folder`, as the search lists it: opened in that
    // folder, never through a symbolic link, without waiting on a pipe, and only when the file
    // opened is a regular file.
    bool IsRevisionCandidate(const CFolderHandle& folder, const std::string& name,
                             const TargetFontInfo& target, CandidateFindings* findings = nullptr);

    // True when the directory record at byte `dirRecordOffset` of `image` is the 'head' table's
    // and its fontRevision equals target.baseRevision; false also for a table that does not
    // lie inside the image or is too short.
    [[nodiscard]] bool CheckHeadRevision(size_t dirRecordOffset, const TargetFontInfo& target);

    // True when the directory record at `dirRecordOffset` is the 'name' table's and its fifth
    // record's string equals target.fontFullName exactly.
    [[nodiscard]] bool CheckFontName(size_t dirRecordOffset, const TargetFontInfo& target);

    // ---- Revision ----

    // Revises the installed font at `fontPath` in place. Progress goes to `callback` (may be
    // null) with `context`; the font is number `index` (from 0) of `total` fonts revised in
    // this run. The installed file is replaced atomically, and only after the revised font
    // has been built, checked and written to a temporary file; when it then fails its
    // verification, the installed font is put back (kReviseNotWritten). Any temporary file is
    // gone on return.
    [[nodiscard]] RevisionResult ReviseFont(const std::string& fontPath,
                                            RevisionProgressCallback callback, void* context,
                                            int total, int index);

    // The texts of the progress reports (engine/RevisionProgressCallback.h), copied; the views
    // borrow and must outlive the object. Until given, the reports carry empty texts.
    void SetReportTexts(const RevisionTexts& texts) { reportTexts_ = texts; }

    // Revises the installed font at `installedPath` into a new file at `outPath`, through the
    // same steps as ReviseFont: the font's target is the one of `outPath`'s file name, and the
    // reports name `outPath` (one font of one). The installed font is only read. The revised
    // font is written once, beside `outPath` under a hidden name, flushed, verified, and only
    // then renamed over `outPath`: on any result but kReviseOk, `outPath` is left as it was.
    [[nodiscard]] RevisionResult ReviseFontInto(const std::string& installedPath,
                                                const std::string& outPath,
                                                RevisionProgressCallback callback, void* context);

    // How ReadInstalledFont reaches the font.
    enum class InstalledFontUse {
        // To be replaced in place: the font's folder is opened once, without following a
        // symbolic link on the way, and the rest of the revision works in that folder. A font
        // that is a symbolic link, or has several names (hard links), is refused: replacing it
        // would revise only the link or one of the names.
        ReplacedInPlace,
        // Only to be read (the revised font goes elsewhere): the path as it stands.
        ReadOnly,
    };

    // Reads the installed file into `image` and builds `header` and `tables`: kReviseOk,
    // kReviseFontUnusable or kReviseStopped. Makes reports 10, 20 and 30 only when `progress`
    // has a context.
    [[nodiscard]] RevisionResult ReadInstalledFont(
        const std::string& fontPath, const CRevisionProgress& progress,
        InstalledFontUse use = InstalledFontUse::ReplacedInPlace);

    // Loads patch `patchResId`, builds the revised font in `newImage`, carries the saved
    // nameID 13 strings into it, finalises its checksums, compares it with the digest the
    // package carries for the patch (a different font gives kReviseFontUnusable, see `proof`)
    // and makes a new, empty temporary file, whose path *tempPath receives (left empty when
    // none was made): the font is written once, by the installation, from `newImage`. Answers
    // kReviseOk, kReviseFontUnusable, kReviseNotWritten, kReviseStopped, kRevisePatchUnusable,
    // kReviseNoNameRecord or kReviseNoHeadRecord. `newImage` is kept for the installation;
    // Clear frees it.
    [[nodiscard]] RevisionResult BuildRevisedFont(int32_t patchResId, std::string* tempPath,
                                                  const CRevisionProgress& progress);

    // True when the file at `fontPath` can be read, is not empty, and the wrapping sum of its
    // whole big-endian 32-bit words (trailing bytes ignored) equals `expectedSum`.
    bool VerifyWrittenFile(const std::string& fontPath, uint32_t expectedSum);

    // The first table whose tagName equals `tagName` (four characters), or null.
    CTagObject* FindTable(const char* tagName);

    // Frees the installed and revised images, the table objects and the patch, and sets
    // writtenSum back to 0, so that the object can serve another font.
    void Clear();

    // ---- Name carry-over and checksums ----

    // When the directory record at `dirRecordOffset` of `image` is the 'name' table's, copies
    // its Macintosh (1, 0, 0, 13) and Windows (3, 1, 0x409, 13) strings into macOut and winOut
    // (cut to 255 bytes) and answers true when both exist.
    [[nodiscard]] bool ReadNameId13Strings(size_t dirRecordOffset,
                                           std::span<char, kNameStringBufferSize> macOut,
                                           std::span<char, kNameStringBufferSize> winOut);

    // Writes macNameId13 into every Macintosh nameID 13 record of the revised 'name' table and
    // winNameId13 into every other nameID 13 record, in place, then stores the table's new
    // checksum. Answers kReviseOk; kReviseStopped (at report 65, nothing changed);
    // kRevisePatchUnusable (the 'name' table or one of its records does not lie inside the
    // revised image); or kReviseNoNameRecord (no 'name' record among the first `numTables`).
    [[nodiscard]] RevisionResult WriteNameId13Strings(int numTables,
                                                      const CRevisionProgress& progress);

    // Stores the 'head' checksum and sets checkSumAdjustment so that the whole revised image
    // sums to kWholeFileCheckSum. Answers kReviseOk; kReviseStopped (at report 75: the
    // adjustment stays 0); kRevisePatchUnusable (the 'head' table is shorter than its fields
    // or outside the image); or kReviseNoHeadRecord (no 'head' record).
    [[nodiscard]] RevisionResult FinalizeCheckSums(int numTables,
                                                   const CRevisionProgress& progress);

    // ---- State ----

    int32_t imageLength = 0;  // bytes of the installed file
    // The installed file and one zero byte, read into fresh memory; the table objects borrow
    // from it.
    CZeroedBuffer image;
    COpenTypeHeader header;  // the installed offset table
    // The revised file, zero-filled, with at least 4 spare zero bytes so that checksums over
    // padded lengths stay inside it.
    CZeroedBuffer newImage;
    uint32_t newImageLength = 0;  // bytes of the revised file (the patch's newFileLength)
    std::array<char, kNameStringBufferSize> macNameId13{};  // the installed (1,0,0,13) string
    std::array<char, kNameStringBufferSize> winNameId13{};  // the installed (3,1,0x409,13) one
    std::vector<std::unique_ptr<CTagObject>> tables;        // installed directory order
    std::unique_ptr<CMakeSabunData> patch;                  // the loaded patch, or null
    uint32_t writtenSum = 0;  // word sum of the revised file as written
    // The word sum of the whole revised image (a last partial word padded with zeros) once
    // FinalizeCheckSums has written checkSumAdjustment; 0 before.
    uint32_t finishedSum = 0;
    // Whether the last ReviseFont compared its revised font with the package's digest, and how
    // that went. Kept after ReviseFont returns.
    RevisionProof proof = RevisionProof::NotReached;
    // Whether the last ReviseFont left the revised font beside an installed one the system holds,
    // to take its place at the next restart. Kept after ReviseFont returns.
    bool replacedAtRestart = false;
    // Whether the last ReviseFont refused the installed copy because the patch copies bytes of
    // its 'name' table that the copy's own nameID 13 strings can move (kReviseFontUnusable): the
    // patch depends on the release's layout. Kept after ReviseFont returns.
    bool nameLayoutRefused = false;

  private:
    // A directory record of the revised image and its table.
    struct RevisedTable {
        size_t record = 0;  // position of the directory record
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    std::span<const uint8_t> InstalledImage() const;
    std::span<const uint8_t> RevisedImage() const;

    // Identification.
    bool IsCandidateFile(const CReadOnlyFile& file, const TargetFontInfo& target,
                         CandidateFindings* findings);
    std::optional<uint32_t> ReadHeadRevision(size_t dirRecordOffset);
    std::optional<std::string> ReadFifthName(size_t dirRecordOffset);
    bool RecordHasTag(size_t dirRecordOffset, const char* tagName) const;
    void ReportFindings(CandidateFindings* findings);
    // Whether the image read has the target's fontRevision and full name.
    bool IsSameRelease(const TargetFontInfo& target);

    // Revision.
    RevisionResult ReadTableDirectory();
    bool SaveNameId13Strings();
    RevisionResult ReadRevisionSource(const std::string& installedPath,
                                      const std::string& targetPath, InstalledFontUse use,
                                      const CRevisionProgress& progress,
                                      const TargetFontInfo** target);
    bool ReadFontImage(const std::string& fontPath, InstalledFontUse use);
    RevisionResult BuildRevisedImage(int32_t patchResId, const CRevisionProgress& progress);
    // Removes what killed revisions left beside the font ReadInstalledFont opened: the hidden
    // replacements of its name (CNewFile::CreateBeside: "." NAME "." and digits) that are
    // regular files of the running user, older than this run's first revision, and not waiting
    // there for the restart (CReplaceCalls::AwaitsRestart).
    void RemoveStaleReplacements() const;
    RevisionResult InstallRevisedFont(const CRevisionProgress& progress);
    RevisionResult ReplaceInstalledFont(const CRevisionProgress& progress);
    RevisionResult WriteRevisedFontAs(const std::string& outPath,
                                      const CRevisionProgress& progress);
    // VerifyWrittenFile of the font ReadInstalledFont opened for a replacement in place: in
    // the folder opened then, whatever the path names now.
    bool VerifyInstalledFont(uint32_t expectedSum) const;
    RevisionResult LoadPatch(int32_t patchResId);
    RevisionResult ProveRevisedFont(int32_t patchResId);
    // An installed table and the patch record that rebuilds it.
    struct TableRebuild {
        CTagObject* table = nullptr;
        const CSabunTagObject* record = nullptr;
    };
    RevisionResult ApplyPatch();
    bool IsRevisedLayoutValid(const std::vector<TableRebuild>& rebuilds) const;
    void LayOutRevisedImage();

    // The revised image, for the name carry-over and the checksums: the position of the first
    // of the first `numTables` directory records whose tag is `tagName`, when the record lies
    // inside the image; the table of the record at `record`, when it lies inside the image and
    // is at least `minimumLength` bytes long.
    std::optional<size_t> FindRevisedRecord(int numTables, const char* tagName) const;
    std::optional<RevisedTable> ReadRevisedTable(size_t record, uint32_t minimumLength) const;
    // The wrapping sum of the words of `newImage` (from its start, 4 bytes each) that hold any of
    // the `length` bytes at `at`, which lie inside the revised file.
    uint32_t SumOfWordsAround(size_t at, size_t length) const;
    // The wrapping sum of the words of the revised file, once its directory is complete.
    uint32_t SumRevisedImage(int numTables) const;

    // The installed font's folder, opened by ReadInstalledFont; its FileName() is the font's.
    CFolderHandle folder_;
    const CResourceProvider* resources_ = nullptr;
    const CTargetFontLookup* targets_ = nullptr;
    const CReplaceCalls* replaceCalls_ = &SystemReplaceCalls();
    RevisionTexts reportTexts_;
    // Whether ApplyPatch rebuilt every table of the revised image over zeroed memory, so that
    // the bytes no table covers are zero and the directory's checksums add up to the image's.
    bool tablesOverZeros_ = false;
};

}  // namespace tovrel
