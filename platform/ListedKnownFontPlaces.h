#pragma once
// Font places given by the caller, for tests that stand folder trees in for the system's.

#include <string>
#include <vector>

#include "platform/KnownFontPlaces.h"

namespace tovrel {

class CListedKnownFontPlaces : public CKnownFontPlaces {
  public:
    CListedKnownFontPlaces(std::vector<std::string> folders, std::vector<std::string> files);

    std::vector<std::string> ListFontFolders() const override;
    std::vector<std::string> ListInstalledFontFiles() const override;

  private:
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
};

}  // namespace tovrel
