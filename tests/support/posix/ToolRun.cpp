/*
 * Runs the tool through the shell, sends its two outputs to files in a scratch folder and reads
 * them once the shell has ended.
 */
#include "support/ToolRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

// The shell reads the arguments as they are written.
ToolRun RunTovrelPatch(const std::string& arguments, const std::string& folder) {
    const CScratchFolder capture;
    const std::string out = capture.File("stdout"), err = capture.File("stderr");
    const std::string command = "cd '" + folder + "' && '" + TovrelPatchPath() + "' " + arguments +
                                " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // system() answers a wait status: on Linux exit status 3 arrives as 768.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadTestText(out), ReadTestText(err)};
}

}  // namespace tovrel
