/*
 * Gathers the string-table texts that the revision and the search report into two constant
 * structures. Each is built on the first call of its function and then shared by reference, so
 * callers never own it.
 */
#include "resources/ReportTexts.h"

#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

namespace tovrel {

namespace {

// The text of string `id`, which the table holds (tests/resources checks every IDS_ id).
std::string_view Text(int id) {
    // An id missing from the table gives an empty text, not an error.
    return FindStringResource(id).value_or(std::string_view());
}

}  // namespace

const RevisionTexts& ProgramRevisionTexts() {
    static const RevisionTexts texts{
        .headline = Text(IDS_REVISION_HEADLINE),
        .opening = Text(IDS_STEP_OPENING),
        .reading = Text(IDS_STEP_READING),
        .tablesRead = Text(IDS_STEP_TABLES_READ),
        .writingSerial = Text(IDS_STEP_WRITING_SERIAL),
        .checkSums = Text(IDS_STEP_CHECK_SUMS),
        .creating = Text(IDS_STEP_CREATING),
        .copying = Text(IDS_STEP_COPYING),
    };
    return texts;
}

const SearchTexts& ProgramSearchTexts() {
    static const SearchTexts texts{
        .driveSearched = Text(IDS_DRIVE_SEARCHED),
        .folderSearching = Text(IDS_FOLDER_SEARCHING),
    };
    return texts;
}

}  // namespace tovrel
