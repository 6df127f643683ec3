/*
 * Makes a symbolic link and turns a failure into the system's message, success into empty text.
 */
#include "support/TestLinks.h"

#include <filesystem>
#include <system_error>

namespace tovrel {

std::string MakeTestFileLink(const std::string& link, const std::string& target) {
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return error ? error.message() : "";
}

}  // namespace tovrel
