#include "platform/ListedDriveProvider.h"

#include <utility>

CListedDriveProvider::CListedDriveProvider(std::optional<std::vector<DriveRoot>> drives)
    : drives_(std::move(drives)) {}

std::optional<std::vector<DriveRoot>> CListedDriveProvider::ListDrives() const {
    return drives_;
}
