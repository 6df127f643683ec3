#pragma once
// A drive list given by the caller, for tests that search temporary folder trees as drives.

#include <optional>
#include <vector>

#include "platform/DriveProvider.h"

namespace tovrel {

class CListedDriveProvider : public CDriveProvider {
  public:
    // A provider whose list is `drives`, or which has no list at all when given nothing.
    explicit CListedDriveProvider(std::optional<std::vector<DriveRoot>> drives);

    std::optional<std::vector<DriveRoot>> ListDrives() const override;

  private:
    std::optional<std::vector<DriveRoot>> drives_;
};

}  // namespace tovrel
