// tovrel: the font revision program, with its update package built in.
#include "system/SystemServices.h"
#include "ui/ProgramMain.h"

int main(int argc, char** argv) {
    return tovrel::RunTovrelProgram(std::vector<std::string>(argv, argv + argc),
                                    tovrel::RunningSystemServices());
}
