#pragma once
// Symbolic links for tests that plant one where the system lets a test make it.

#include <string>

namespace tovrel {

// Makes `link` a symbolic link to the file `target` (an absolute path). Answers an empty text
// when it is made, else why not, so that a test can skip what needs it with the reason.
std::string MakeTestFileLink(const std::string& link, const std::string& target);

}  // namespace tovrel
