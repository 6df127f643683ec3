#include "tools/tovrel-patch/Subcommand.h"

#include <iostream>

namespace tovrel {

int ReportUsageError(const SSubcommandHelp& help, std::string_view message) {
    std::cerr << "tovrel-patch: " << message << "\nusage: tovrel-patch " << help.name << ' '
              << help.synopsis << '\n';
    return kExitUsage;
}

int ReportFailure(std::string_view file, std::string_view reason) {
    std::cerr << "tovrel-patch: " << file << ": " << reason << '\n';
    return kExitFailure;
}

void ReportWarning(std::string_view message) {
    std::cerr << "tovrel-patch: warning: " << message << '\n';
}

int PrintCommandHelp(const SSubcommandHelp& help, std::string_view options) {
    std::cout << "usage: tovrel-patch " << help.name << ' ' << help.synopsis << "\n\n"
              << help.summary << ".\n";
    if (!options.empty()) std::cout << '\n' << options;
    return kExitSuccess;
}

}  // namespace tovrel
