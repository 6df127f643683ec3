/*
 * Hands out copies of a drive list fixed at construction; an absent list stays distinct from an
 * empty one.
 */
#include "platform/ListedDriveProvider.h"

#include <utility>

namespace tovrel {

CListedDriveProvider::CListedDriveProvider(std::optional<std::vector<DriveRoot>> drives)
    : drives_(std::move(drives)) {}

std::optional<std::vector<DriveRoot>> CListedDriveProvider::ListDrives() const {
    return drives_;
}

}  // namespace tovrel
