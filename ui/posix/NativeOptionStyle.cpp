/*
 * Gives builds that link this definition the POSIX option style.
 */
#include "ui/RunOptions.h"

namespace tovrel {

OptionStyle NativeOptionStyle() {
    return OptionStyle::kPosix;
}

}  // namespace tovrel
