#pragma once
// What the program makes of a file or folder by what Windows says of it: its attribute bits and,
// for a reparse point, its tag. Portable, so that the decision is tested with the answers that
// only a real Windows machine gives (a cloud file, a deduplicated file, a placeholder).

#include <cstdint>

namespace tovrel {

// The attribute bits the decision reads, as Windows numbers them (FILE_ATTRIBUTE_*).
inline constexpr uint32_t kAttributeReadOnly = 0x1;
inline constexpr uint32_t kAttributeDirectory = 0x10;
inline constexpr uint32_t kAttributeReparsePoint = 0x400;
// The content is not on this disk: reading it fetches it from slow or remote storage.
inline constexpr uint32_t kAttributeOffline = 0x1000;
// Opening the file (or, for a folder, listing it) fetches its content from elsewhere.
inline constexpr uint32_t kAttributeRecallOnOpen = 0x40000;
// Reading the file's data fetches it from elsewhere: a cloud placeholder not kept on this disk.
inline constexpr uint32_t kAttributeRecallOnDataAccess = 0x400000;

// The tag bit that marks a reparse point as another name for another file or folder: symbolic
// links, junctions, volumes mounted on a folder (IsReparseTagNameSurrogate).
inline constexpr uint32_t kReparseTagNameSurrogate = 0x20000000;

enum class FileKind {
    Ordinary,     // a file to list and read, or a folder to walk, like any other: also a reparse
                  // point that is not a link (a cloud file kept on this disk, a deduplicated or
                  // compressed system file)
    Link,         // another name for another file or folder: never walked, listed or read
    Placeholder,  // its content is elsewhere: never listed or read, since that would fetch it
};

// The kind of a file or folder with the attributes `attributes` and, when these say it is a
// reparse point, the tag `reparseTag`. A reparse point whose tag says nothing (0, as Wine gives
// for a Unix symbolic link) counts as a link.
FileKind KindOfFile(uint32_t attributes, uint32_t reparseTag);

}  // namespace tovrel
