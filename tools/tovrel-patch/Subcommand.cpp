/*
 * Carries the output conventions the subcommands share: errors and warnings go to standard error,
 * help goes to standard output, and most reporters answer the exit status so that a caller can
 * report and return in one statement.
 */
#include "tools/tovrel-patch/Subcommand.h"

#include <iostream>

#include "platform/Files.h"
#include "platform/ReadOnlyFile.h"

namespace tovrel {

int ReportUsageError(const SubcommandHelp& help, std::string_view message) {
    std::cerr << "tovrel-patch: " << message << "\nusage: tovrel-patch " << help.name << ' '
              << help.synopsis << '\n';
    return kExitUsage;
}

std::string ReadInputFile(const std::string& path, uint64_t largest, std::vector<uint8_t>* bytes) {
    CReadOnlyFile file;
    if (!file.Open(path)) return "cannot be read: " + LastFileErrorText();
    // A file of exactly `largest` bytes passes; one byte more is refused.
    if (file.Size() > largest) {
        return "cannot be read: it holds " + std::to_string(file.Size()) + " bytes, more than " +
               std::to_string(largest);
    }
    file.Close();
    // The file is opened anew by its path and may have grown since its size was taken, so the
    // limit is passed to the read too.
    if (!ReadWholeFile(path, bytes, 0, largest)) return "cannot be read: " + LastFileErrorText();
    return "";
}

int ReportFailure(std::string_view file, std::string_view reason) {
    std::cerr << "tovrel-patch: " << file << ": " << reason << '\n';
    return kExitFailure;
}

void ReportWarning(std::string_view message) {
    std::cerr << "tovrel-patch: warning: " << message << '\n';
}

int PrintCommandHelp(const SubcommandHelp& help, std::string_view options) {
    std::cout << "usage: tovrel-patch " << help.name << ' ' << help.synopsis << "\n\n"
              << help.summary << ".\n";
    if (!options.empty()) std::cout << '\n' << options;
    return kExitSuccess;
}

}  // namespace tovrel
