#pragma once
// Replacing a file that another program may hold: what the system's answers mean, and the short
// wait for a hold that ends by itself (a virus scanner or the search indexer reading a file that
// was just written).

#include <cstdint>
#include <string>

namespace tovrel {

class CFolderHandle;
class CReplaceCalls;

// How a rename over a file ended.
enum class RenameOutcome {
    Renamed,  // the new file took the old one's name
    Held,     // another program holds the old file, beyond the short wait
    Failed,   // for any other reason
};

// The pauses between the tries of a rename over a held file, in milliseconds: five tries within
// two seconds, each pause longer than the last, so that a hold of a few milliseconds costs a
// tenth of a second and one that does not end costs under two seconds.
inline constexpr int kShortHoldPauses[] = {100, 250, 500, 1000};

// Whether `error`, the system's answer to a rename over a file whose attributes are
// `targetAttributes`, means that another program holds that file: a sharing or lock violation,
// a mapped section of the file (a font the system or a program has mapped), or access denied on
// a file that is neither read-only nor a folder. Access denied is taken for a hold only because the
// new file was just made in the same folder: the folder takes new files, and a file that is not
// read-only is refused to an administrator only while it is mapped or about to be deleted.
bool IsHeldByAnother(uint32_t error, uint32_t targetAttributes);

// Renames the file `from` of the open `folder` over its file `to` through `calls`, trying again
// after each of kShortHoldPauses while the answer is a hold.
RenameOutcome RenameWaitingOutShortHolds(const CReplaceCalls& calls, const CFolderHandle& folder,
                                         const std::string& from, const std::string& to);

}  // namespace tovrel
