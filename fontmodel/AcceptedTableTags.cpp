/*
 * Linear search comparing whole strings, so "CFF" without its trailing space is refused.
 */
#include "fontmodel/AcceptedTableTags.h"

#include <algorithm>

namespace tovrel {

bool IsAcceptedTableTag(std::string_view tag) {
    return std::find(AcceptedTableTags.begin(), AcceptedTableTags.end(), tag) !=
           AcceptedTableTags.end();
}

}  // namespace tovrel
