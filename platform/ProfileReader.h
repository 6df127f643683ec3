#pragma once
// Reads values from an INI ("profile") text file, with the rules the package manifest is
// written for:
//   - a section starts with a line "[NAME]"; a value is a line "KEY=VALUE" inside a section;
//   - section and key names compare case-insensitively (ASCII letters), and the first line in
//     file order whose section and key match wins, even when a section appears twice;
//   - names and values lose the spaces and tabs around them (nothing else: an ideographic
//     space at the start of a value stays); lines end with CR LF or LF; a leading UTF-8 byte
//     order mark is skipped; lines starting with ';' are comments;
//   - a missing or unreadable file (a folder, a read error), a missing section or key, and a
//     key with an empty value, all give the caller's default and a result of 0.
// The file is read again on every call: nothing is cached.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FolderHandle.h"

namespace tovrel {

class CProfileReader {
  public:
    explicit CProfileReader(std::string path) : path_(std::move(path)) {}
    // The file `name` of the open `folder`, which it borrows: read in that folder, never by a
    // path and never through a link.
    CProfileReader(const CFolderHandle& folder, std::string name)
        : path_(folder.FolderPath() + name), folder_(&folder), name_(std::move(name)) {}

    // Reads section/key into *value as a buffer of `bufferSize` bytes would hold it: at most
    // bufferSize - 1 bytes, cut back to the start of a UTF-8 character when the cut would
    // split one. Answers the number of bytes in *value. When the key is missing or empty,
    // *value is `defaultValue` (cut the same way) and the answer is 0.
    [[nodiscard]] size_t ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    std::string* value) const;

    // Reads section/key as an integer with ParseIntegerLikeAtol. A missing key or an empty value
    // gives `defaultValue`.
    int32_t ReadInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

    const std::string& Path() const { return path_; }

  private:
    // The trimmed value of the first matching line, or nothing when there is none (or the file
    // cannot be read). An empty value is returned as it is.
    std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;

    std::optional<std::string> ReadText() const;

    std::string path_;
    const CFolderHandle* folder_ = nullptr;  // with name_, when the file is read in a folder
    std::string name_;
};

// Reads text the way atol does: leading spaces, an optional sign, then the leading decimal
// digits; text without digits gives 0. Values beyond the int32 range give its nearest limit.
int32_t ParseIntegerLikeAtol(std::string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that does not end inside a UTF-8
// character. Bytes that are not valid UTF-8 are cut like single-byte characters.
std::string_view CutAtCharacterBoundary(std::string_view text, size_t maxBytes);

}  // namespace tovrel
