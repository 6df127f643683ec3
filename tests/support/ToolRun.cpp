/*
 * Locates the built tool and splits a command line in one pass over its characters, with quotes
 * toggling a flag.
 */
#include "support/ToolRun.h"

namespace tovrel {

std::string TovrelPatchPath() {
    return std::string(TOVREL_BINARY_DIR) + "/tools/tovrel-patch/tovrel-patch" +
           TOVREL_EXECUTABLE_SUFFIX;
}

std::vector<std::string> SplitArguments(const std::string& arguments) {
    std::vector<std::string> split;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : arguments) {
        if (c == '\'') {
            // Marking the argument here lets '' give an empty one, while repeated spaces give
            // none; a'b c'd gives "ab cd".
            quoted = !quoted;
            inArgument = true;
        } else if (c == ' ' && !quoted) {
            if (inArgument) split.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) split.push_back(current);
    return split;
}

}  // namespace tovrel
