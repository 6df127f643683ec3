#pragma once
// The subcommands of tovrel-patch and the conventions they share.
//
// Adding a subcommand: write <Name>Command.cpp defining
//     int Run<Name>Command(const std::vector<std::string>& arguments)
//     extern const SSubcommandHelp k<Name>CommandHelp = {"name", "synopsis", "summary"};
// and add the line X(<Name>) to TOVREL_PATCH_SUBCOMMANDS below. The executable's CMake file
// picks up every .cpp of this folder.

#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// Exit statuses of every subcommand.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // an input could not be used or an output written
inline constexpr int kExitUsage = 2;    // the command line is wrong

struct SSubcommandHelp {
    const char* name;      // as typed: "make"
    const char* synopsis;  // arguments after the name: "OLD.otf NEW.otf -o OUT.pa"
    const char* summary;   // one line for the list of commands, then the command's own help
};

// Every subcommand, in the order the help lists them.
#define TOVREL_PATCH_SUBCOMMANDS(X) \
    X(Make)                         \
    X(Info)                         \
    X(Apply)                        \
    X(Check)                        \
    X(Package)                      \
    X(Verify)

#define TOVREL_PATCH_DECLARE_SUBCOMMAND(Name)                          \
    int Run##Name##Command(const std::vector<std::string>& arguments); \
    extern const SSubcommandHelp k##Name##CommandHelp;
TOVREL_PATCH_SUBCOMMANDS(TOVREL_PATCH_DECLARE_SUBCOMMAND)
#undef TOVREL_PATCH_DECLARE_SUBCOMMAND

// Prints "tovrel-patch: <message>" and the command's usage line to stderr; answers kExitUsage.
int ReportUsageError(const SSubcommandHelp& help, std::string_view message);

// Prints "tovrel-patch: <file>: <reason>" to stderr; answers kExitFailure.
int ReportFailure(std::string_view file, std::string_view reason);

// Prints "tovrel-patch: warning: <message>" to stderr.
void ReportWarning(std::string_view message);

// Prints the command's usage and summary to stdout; answers kExitSuccess.
int PrintCommandHelp(const SSubcommandHelp& help, std::string_view options);

}  // namespace tovrel
