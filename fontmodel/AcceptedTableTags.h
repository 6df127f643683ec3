#pragma once
// The tables an installed font may contain. A font with any other table is refused when it is
// read for revision; identification does not apply this rule.

#include <array>
#include <string_view>

namespace tovrel {

inline constexpr std::array<std::string_view, 17> AcceptedTableTags = {
    "BASE", "CFF ", "GPOS", "GSUB", "OS/2", "VORG", "cmap", "head", "hhea",
    "hmtx", "maxp", "name", "post", "vhea", "vmtx", "EBDT", "EBLC"};

// True when `tag` (four characters) is one of AcceptedTableTags: exact, case-sensitive.
bool IsAcceptedTableTag(std::string_view tag);

}  // namespace tovrel
