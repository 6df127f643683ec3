#pragma once
// Runs the tovrel-patch executable as a font maker would, for the tests of its commands.

#include <string>

namespace tovrel {

// The exit status of one run and what it wrote.
struct SToolRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Full path of the built tovrel-patch executable.
std::string TovrelPatchPath();

// Runs tovrel-patch with `arguments` (already quoted where needed) in `folder`, capturing its
// standard output and error outside that folder.
SToolRun RunTovrelPatch(const std::string& arguments, const std::string& folder);

}  // namespace tovrel
