#pragma once
// One patch: the header, a record per table of the revised font, and the patch bytes from which
// the difference blocks are parsed (the resource's own, or a private copy). The layout is in
// package/PatchFormat.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "fontmodel/OpenTypeObject.h"
#include "package/PackageFormat.h"
#include "package/PatchFault.h"
#include "package/PatchFormat.h"
#include "package/SabunTagObject.h"
#include "platform/ResourceProvider.h"

namespace tovrel {

class CMakeSabunData : public COpenTypeObject {
  public:
    // A reader of patch bytes only: loading by resource id finds nothing.
    CMakeSabunData();
    // Borrows `resources`, which must outlive the object.
    explicit CMakeSabunData(const CResourceProvider& resources);
    CMakeSabunData(const CMakeSabunData&) = delete;
    CMakeSabunData& operator=(const CMakeSabunData&) = delete;

    // Reads the font name and base revision of the patch `patchBytes` without loading it.
    // Answers 1 when the bytes begin with "QZTP" and hold both fields; otherwise 0 with
    // both outputs untouched. fontNameOut gets the 32 bytes as stored: they need not end in a
    // zero.
    [[nodiscard]] static int ReadPatchHeader(std::span<const uint8_t> patchBytes,
                                             std::span<char, kPatchFontNameSize> fontNameOut,
                                             uint32_t* baseRevisionOut);

    // ReadPatchHeader of patch resource `resourceId`: 0 also when there is no such resource
    // or it is empty. Changes nothing in the object.
    [[nodiscard]] int ReadPatchHeader(uint16_t resourceId,
                                      std::span<char, kPatchFontNameSize> fontNameOut,
                                      uint32_t* baseRevisionOut) const;

    // Loads the patch `patchBytes`: copies them (the caller's bytes may go away after the
    // load), reads the header and every record, parses
    // every difference block and checks that the whole patch is consistent, so that applying
    // it never touches a byte outside a buffer. Answers 1 when loaded. Answers 0,
    // leaving the object as it was, when the bytes are empty, the header or the record table
    // does not lie inside them, a record's diffOffset is at or past their end, a difference
    // block fails CSabunTagObject::ReadDifference, a revised table or the table directory
    // does not lie inside the revised file (newFileLength bytes), the revised file does not
    // end at RevisedLayoutEnd, or a directory index from 0 to tableCount - 1 has no record;
    // *fault, when asked for, then says which check refused it first.
    // The magic is not checked again.
    [[nodiscard]] int LoadPatchBytes(std::span<const uint8_t> patchBytes,
                                     PatchFault* fault = nullptr);

    // LoadPatchBytes of patch resource `resourceId`, without the copy: the resource's bytes
    // live as long as the provider, which outlives the object. 0 also when there is no such
    // resource.
    [[nodiscard]] int LoadPatch(uint16_t resourceId);

    // The first record whose dirIndex equals `index`, or null.
    const CSabunTagObject* FindRecordByDirIndex(int index) const;

    std::vector<std::unique_ptr<CSabunTagObject>> records;  // in patch order
    std::array<uint8_t, 4> magic{};
    std::array<char, kPatchFontNameSize> fontName{};
    uint32_t baseRevision = 0;
    uint32_t newFileLength = 0;
    uint8_t tableCount = 0;
    std::array<uint8_t, kPatchDateStampSize> dateStamp{};
    uint32_t resourceSize = 0;  // bytes of the patch
    // The resourceSize bytes of the loaded patch, which insert chunks borrow from: the
    // resource's own (LoadPatch) or resourceCopy (LoadPatchBytes).
    std::span<const uint8_t> resourceBytes;
    // resourceSize + 1 bytes, the copy of the patch that LoadPatchBytes makes; empty after
    // LoadPatch.
    std::vector<uint8_t> resourceCopy;

  private:
    // Loads the patch `bytes`, which stay where they are as long as the object uses them;
    // `copy` is their buffer when they are a copy of the object's own (moving it keeps them
    // where they are), else empty. Answers the first check that refuses it, or no fault.
    PatchFault LoadFrom(std::span<const uint8_t> bytes, std::vector<uint8_t> copy);

    // The bytes of patch resource `resourceId`; nothing when there is none.
    std::optional<std::span<const uint8_t>> PatchResource(uint16_t resourceId) const;

    const CResourceProvider* resources_ = nullptr;
};

// Where a revised file laid out by `records` ends: at the end of its last table (or of its table
// directory of `tableCount` records, when that is further), rounded up to 4. A patch whose
// newFileLength says otherwise does not load.
uint64_t RevisedLayoutEnd(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                          uint8_t tableCount);

}  // namespace tovrel
