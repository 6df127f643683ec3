#pragma once
// The first check of the patch reader that a patch fails, so that the maker's tool can say which.
// The program itself only needs to know that a patch does not load.

namespace tovrel {

enum class PatchFaultKind {
    None,
    Empty,                // no bytes, or more than 4 GiB of them
    HeaderCut,            // the header does not lie inside the patch
    RecordsCut,           // the table records do not lie inside the patch
    BlockOffsetPastEnd,   // a record's diffOffset is at or past the end of the patch
    BlockCut,             // a difference block runs past the end of the patch
    ChunkOutsideTable,    // a chunk's destination lies outside its revised table
    IndexWithoutRecord,   // a directory index from 0 to tableCount - 1 has no record
    TableOutsideFile,     // a revised table lies outside the revised file
    FileLengthNotLayout,  // newFileLength is not where the revised tables end
    FileTooLarge,         // newFileLength is past the largest font file the program reads
};

// A fault and, for the faults of one table record, its position in the patch's record table.
struct PatchFault {
    PatchFaultKind fault = PatchFaultKind::None;
    int record = -1;

    bool operator==(const PatchFault&) const = default;
};

}  // namespace tovrel
