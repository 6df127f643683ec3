/*
 * Answers both font queries with copies of lists fixed at construction, in the given order and
 * without checking that the paths exist.
 */
#include "platform/ListedKnownFontPlaces.h"

#include <utility>

namespace tovrel {

CListedKnownFontPlaces::CListedKnownFontPlaces(std::vector<std::string> folders,
                                               std::vector<std::string> files)
    : folders_(std::move(folders)), files_(std::move(files)) {}

std::vector<std::string> CListedKnownFontPlaces::ListFontFolders() const {
    return folders_;
}

std::vector<std::string> CListedKnownFontPlaces::ListInstalledFontFiles() const {
    return files_;
}

}  // namespace tovrel
