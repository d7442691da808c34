// murik-convert: converts .repatch patches into .fxp presets from a shell.

#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) { return murik::cli::runCommandLine(argc, argv, std::cout, std::cerr); }
