#include <iostream>
#include <string>
#include <vector>

#include "Callsense/CallsenseMain.hpp"
#include "ProgramInfo/ProgramInfo.hpp"

int main(int argc, char** argv) {
    if (const auto status =
            ProgramInfo::answer({.name = "callsense", .usage = Callsense::helpText}, argc, argv))
        return *status;
    const std::vector<std::string> arguments(argv, argv + argc);
    return Callsense::run(arguments, Desktop::current(), std::cout);
}
