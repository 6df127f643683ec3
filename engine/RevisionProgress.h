#pragma once
// The progress reports of one font's revision: its texts filled in, and the overall percentage
// of a run of several fonts.

#include <string>
#include <string_view>

#include "engine/RevisionProgressCallback.h"

namespace tovrel {

// `format` with its first "%s", if any, replaced by `value`.
std::string FillInText(std::string_view format, std::string_view value);

class CRevisionProgress {
  public:
    // `callback` may be null: then nothing is reported and nothing stops. `total` is at least 1
    // and `index` counts from 0. `texts` is borrowed and must outlive the object.
    CRevisionProgress(const std::string& fontPath, const RevisionTexts& texts,
                      RevisionProgressCallback callback, void* context, int total, int index);

    // Reports `percent` of the current font with the text of `step`. Answers true when the user
    // wants to stop.
    [[nodiscard]] bool Report(int percent, RevisionStep step) const;

    // True when the caller passed a context; the reading steps report only then.
    bool HasContext() const { return context_ != nullptr; }

    // The run's overall percentage for report `percent` of font `index` of `total`. Up to 75
    // the two shares are truncated separately; for the last two reports they are computed in
    // single precision and added exactly, so the third of three fonts ends at 99, not 100.
    static int OverallPercent(int percent, int total, int index);

  private:
    // The file name of `path` without its folder and extension.
    static std::string FileStem(const std::string& path);

    const RevisionTexts& texts_;
    RevisionProgressCallback callback_;
    void* context_;
    int total_;
    int index_;
    std::string headline_;
    std::string fileStem_;
};

}  // namespace tovrel
