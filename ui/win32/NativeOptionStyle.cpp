/*
 * Answers the option style for Windows, which is fixed here.
 */
#include "ui/RunOptions.h"

namespace tovrel {

OptionStyle NativeOptionStyle() {
    return OptionStyle::kWindows;
}

}  // namespace tovrel
