#include "support/TestLinks.h"

#include <filesystem>

#include "support/FileHelpers.h"
#include "support/win32/ReparsePoints.h"

namespace tovrel {

// The system may answer success and make no link (Wine does): a link counts once it is there.
std::string MakeTestFileLink(const std::string& link, const std::string& target) {
    const std::string why = MakeLink(LinkKind::kFileSymbolicLink, link, target);
    if (!why.empty()) return why;
    std::error_code error;
    if (!std::filesystem::is_symlink(TestPath(link), error)) return "no link was made";
    return "";
}

}  // namespace tovrel
