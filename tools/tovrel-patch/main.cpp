// tovrel-patch: the font maker's tool. The first argument names the subcommand; everything
// after it belongs to the subcommand.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProgramArguments.h"
#include "tools/tovrel-patch/Subcommand.h"

using namespace tovrel;

namespace {

// Picks the subcommand named by the first argument and runs it with the arguments that remain. The
// table is built from the same macro list that declares the commands, so one added line there
// brings a command into both the dispatch and the help, in the same order.
struct SubcommandEntry {
    const SubcommandHelp& help;
    int (*run)(const std::vector<std::string>& arguments);
};

// Make, for example, becomes {kMakeCommandHelp, RunMakeCommand}, with the trailing comma parting
// it from the next entry.
#define TOVREL_PATCH_ENTRY(Name) {k##Name##CommandHelp, Run##Name##Command},
const SubcommandEntry kSubcommands[] = {TOVREL_PATCH_SUBCOMMANDS(TOVREL_PATCH_ENTRY)};
#undef TOVREL_PATCH_ENTRY

void PrintToolHelp(std::ostream& out) {
    out << "usage: tovrel-patch <command> [arguments]\n       tovrel-patch --version\n\n"
           "commands:\n";
    for (const SubcommandEntry& entry : kSubcommands) {
        std::string line = std::string(entry.help.name) + ' ' + entry.help.synopsis;
        out << "  " << line << "\n      " << entry.help.summary << '\n';
    }
    out << "\n'tovrel-patch <command> --help' describes a command.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    if (arguments.empty()) {
        std::cerr << "tovrel-patch: no command given\n";
        PrintToolHelp(std::cerr);
        return kExitUsage;
    }
    // A view into `arguments`, which stays alive and unchanged until main returns.
    const std::string_view command = arguments.front();
    if (command == "--version") {
        std::cout << "tovrel-patch " << TOVREL_VERSION << '\n';
        return kExitSuccess;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        PrintToolHelp(std::cout);
        return kExitSuccess;
    }
    for (const SubcommandEntry& entry : kSubcommands) {
        if (command == entry.help.name) {
            // The command's own name is dropped: `make A B` hands over A and B, so operand 0 is A.
            return entry.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        }
    }
    std::cerr << "tovrel-patch: unknown command '" << command << "'\n";
    PrintToolHelp(std::cerr);
    return kExitUsage;
}
