/*
 * Gets the expected error texts by setting errno and asking LastFileErrorText, so tests hold no
 * wording of their own.
 */
#include "support/FileErrorTexts.h"

#include <cerrno>

#include "platform/Files.h"

namespace tovrel {

namespace {

std::string TextOf(int error) {
    errno = error;
    return LastFileErrorText();
}

}  // namespace

std::string MissingFileText() {
    return TextOf(ENOENT);
}

std::string FolderReadText() {
    return TextOf(EISDIR);
}

}  // namespace tovrel
