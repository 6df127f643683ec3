// tovrel: the font revision program, with its update package built in.
#include "platform/ProgramArguments.h"
#include "system/SystemServices.h"
#include "ui/ProgramMain.h"

// On Windows a window program: the runtime calls main all the same, and the arguments come from
// the wide command line (ProgramArguments), so every character of them survives.
int main(int argc, char** argv) {
    std::vector<std::string> arguments{argc > 0 ? argv[0] : "tovrel"};
    for (std::string& argument : tovrel::ProgramArguments(argc, argv)) {
        arguments.push_back(std::move(argument));
    }
    return tovrel::RunTovrelProgram(arguments, tovrel::RunningSystemServices());
}
