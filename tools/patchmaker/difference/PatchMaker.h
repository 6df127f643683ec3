#pragma once
// Makes the patch that turns one release of a font into the next. The patch must revise every
// installed copy of the old release, not only the release itself, so it never copies the
// bytes in which copies differ (see CReleaseFont::PerCopyRanges). Before answering, the maker
// loads its patch with the program's own patch reader and rebuilds the new release's tables
// from the old release with it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovrel {

enum class ReleaseRole { Old, New };

// A refusal or a warning, with the release it is about.
struct MakerMessage {
    ReleaseRole release = ReleaseRole::Old;
    std::string text;
};

struct MadePatch {
    std::vector<uint8_t> bytes;
    size_t tableCount = 0;
    size_t changedTables = 0;
    std::vector<MakerMessage> warnings;
};

// Makes the patch from the whole font files `oldImage` and `newImage`. Answers true with
// *patch filled. Answers false with *refusal, leaving *patch as it was, when the releases
// are not fonts the program can revise or not a pair a patch can join.
[[nodiscard]] bool MakePatch(std::span<const uint8_t> oldImage, std::span<const uint8_t> newImage,
                             MadePatch* patch, MakerMessage* refusal);

}  // namespace tovrel
