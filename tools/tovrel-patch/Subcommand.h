#pragma once
// The subcommands of tovrel-patch and the conventions they share.
//
// Adding a subcommand: write <Name>Command.cpp defining
//     int Run<Name>Command(const std::vector<std::string>& arguments)
//     extern const SubcommandHelp k<Name>CommandHelp = {"name", "synopsis", "summary"};
// and add the line X(<Name>) to TOVREL_PATCH_SUBCOMMANDS below. The executable's CMake file
// picks up every .cpp of this folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// Exit statuses of every subcommand.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // an input could not be used or an output written
inline constexpr int kExitUsage = 2;    // the command line is wrong

struct SubcommandHelp {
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
    X(Verify)                       \
    X(Resources)

#define TOVREL_PATCH_DECLARE_SUBCOMMAND(Name)                          \
    int Run##Name##Command(const std::vector<std::string>& arguments); \
    extern const SubcommandHelp k##Name##CommandHelp;
TOVREL_PATCH_SUBCOMMANDS(TOVREL_PATCH_DECLARE_SUBCOMMAND)
#undef TOVREL_PATCH_DECLARE_SUBCOMMAND

// The largest patch file a subcommand reads: a patch rebuilds a font of at most
// kLargestFontFile bytes from another, and holds less than both.
inline constexpr uint64_t kLargestPatchFile = uint64_t{512} << 20;

// Reads the whole input file at `path` into *bytes when it holds at most `largest` bytes, which
// is told from its size before anything is read. Answers "" when it was read, else why not
// ("cannot be read: ...") for ReportFailure.
std::string ReadInputFile(const std::string& path, uint64_t largest, std::vector<uint8_t>* bytes);

// Prints "tovrel-patch: <message>" and the command's usage line to stderr; answers kExitUsage.
int ReportUsageError(const SubcommandHelp& help, std::string_view message);

// Prints "tovrel-patch: <file>: <reason>" to stderr; answers kExitFailure.
int ReportFailure(std::string_view file, std::string_view reason);

// Prints "tovrel-patch: warning: <message>" to stderr.
void ReportWarning(std::string_view message);

// Prints the command's usage and summary to stdout; answers kExitSuccess.
int PrintCommandHelp(const SubcommandHelp& help, std::string_view options);

}  // namespace tovrel
