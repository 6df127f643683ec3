#pragma once
// Why a font file is not the release a patch was made for, in the maker's words.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CandidateFindings.h"
#include "package/TargetFontInfo.h"

namespace tovrel {

// A 16.16 fontRevision as the maker writes it and as stored: "1.001 (0x00010042)".
std::string RevisionText(uint32_t revision);

// Why a revision refused a copy whose patch copies bytes of 'name' that the copy's own nameID 13
// strings can move (COpenTypeManager::nameLayoutRefused): the patch, not the font, is at fault.
extern const char* const kNameLayoutRefusal;

// One line per reason, from what identification saw in the file (CandidateFindings).
std::vector<std::string> CandidateReasons(const CandidateFindings& findings,
                                          const TargetFontInfo& target);

}  // namespace tovrel
