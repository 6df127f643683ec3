/*
 * Turns one font's progress into calls of the caller's callback. The constructor fills in the
 * headline and file stem once, and Report adds the step text and both percentages. The callback's
 * nonzero answer comes back as true.
 */
#include "engine/RevisionProgress.h"

#include "platform/PathNames.h"

namespace tovrel {

std::string FillInText(std::string_view format, std::string_view value) {
    std::string text(format);
    // One search only, so a "%s" inside `value` stays as it is.
    const std::string::size_type placeholder = text.find("%s");
    if (placeholder != std::string::npos) text.replace(placeholder, 2, value);
    return text;
}

// A `total` below 1 becomes 1, which keeps the divisions in OverallPercent from dividing by zero.
CRevisionProgress::CRevisionProgress(const std::string& fontPath, const RevisionTexts& texts,
                                     RevisionProgressCallback callback, void* context, int total,
                                     int index)
    : texts_(texts),
      callback_(callback),
      context_(context),
      total_(total < 1 ? 1 : total),
      index_(index),
      headline_(FillInText(texts.headline, fontPath)),
      fileStem_(FileStem(fontPath)) {}

bool CRevisionProgress::Report(int percent, RevisionStep step) const {
    if (callback_ == nullptr) return false;
    const std::string stepText = FillInText(texts_.*step, fileStem_);
    return callback_(OverallPercent(percent, total_, index_), percent, headline_.c_str(),
                     stepText.c_str(), context_) != 0;
}

// For 80 percent of index 2 of 3, the float branch gives 66.67 + 26.67, cut to 93; truncating each
// share first would give 92.
int CRevisionProgress::OverallPercent(int percent, int total, int index) {
    if (percent <= 75) return index * 100 / total + percent / total;
    const float totalSingle = static_cast<float>(total);
    const float done = static_cast<float>(static_cast<double>(index) * 100.0 / totalSingle);
    const float share = static_cast<float>(static_cast<double>(percent) / totalSingle);
    return static_cast<int>(static_cast<double>(done) + static_cast<double>(share));
}

std::string CRevisionProgress::FileStem(const std::string& path) {
    return std::string(StemOf(FileNamePart(path)));
}

}  // namespace tovrel
