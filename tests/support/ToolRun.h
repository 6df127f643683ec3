#pragma once
// Runs the tovrel-patch executable as a font maker would, for the tests of its commands.

#include <string>
#include <vector>

namespace tovrel {

// The exit status of one run and what it wrote.
struct ToolRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;  // standard output, with lines ending in "\n" on every system
    std::string err;  // standard error, likewise
};

// Full path of the built tovrel-patch executable.
std::string TovrelPatchPath();

// Runs tovrel-patch with `arguments` (separated by spaces, single-quoted where one holds a
// space, as a POSIX shell reads them) in `folder`, capturing its standard output and error
// outside that folder.
ToolRun RunTovrelPatch(const std::string& arguments, const std::string& folder);

// The arguments of such a line, unquoted: "a 'b c'" gives "a" and "b c".
std::vector<std::string> SplitArguments(const std::string& arguments);

}  // namespace tovrel
