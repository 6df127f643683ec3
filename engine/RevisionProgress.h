#pragma once
// The progress reports of one font's revision: the texts the user sees, and the overall
// percentage of a run of several fonts.

#include <string>

#include "engine/RevisionProgressCallback.h"

namespace tovrel {

// Step texts; "%s" stands for the installed file's name without folder and extension.
inline constexpr const char kStepOpening[] = "%sのファイルをオープンしています。";
inline constexpr const char kStepReading[] = "%sのファイルを読み込んでいます。";
inline constexpr const char kStepTablesRead[] = "タグデータを読み込みました。";
inline constexpr const char kStepWritingSerial[] =
    "%sのファイルにシリアルナンバーを書き込んでいます。";
inline constexpr const char kStepCheckSums[] = "%sのファイルにチェックサムを再計算しています。";
inline constexpr const char kStepCreating[] = "%sのファイルを作成しています。";
inline constexpr const char kStepCopying[] = "テンポラリフォルダからファイルをコピーしています。";
// The headline of every report; "%s" stands for the installed file's full path.
inline constexpr const char kRevisionHeadline[] = "%sの改訂をしています。";

class CRevisionProgress {
  public:
    // `callback` may be null: then nothing is reported and nothing stops. `total` is at least 1
    // and `index` counts from 0.
    CRevisionProgress(const std::string& fontPath, RevisionProgressCallback callback, void* context,
                      int total, int index);

    // Reports `percent` of the current font with `stepText` (one of the texts above). Answers
    // true when the user wants to stop.
    [[nodiscard]] bool Report(int percent, const char* stepText) const;

    // True when the caller passed a context; the reading steps report only then.
    bool HasContext() const { return context_ != nullptr; }

    // The run's overall percentage for report `percent` of font `index` of `total`. Up to 75
    // the two shares are truncated separately; for the last two reports they are computed in
    // single precision and added exactly, so the third of three fonts ends at 99, not 100.
    static int OverallPercent(int percent, int total, int index);

  private:
    // "%s" in `format` replaced by `value` (formats hold at most one).
    static std::string FillIn(const char* format, const std::string& value);

    // The file name of `path` without its folder and extension.
    static std::string FileStem(const std::string& path);

    RevisionProgressCallback callback_;
    void* context_;
    int total_;
    int index_;
    std::string headline_;
    std::string fileStem_;
};

}  // namespace tovrel
