#include <iostream>
#include <string>
#include <vector>

#include "Desktop/Desktop.hpp"
#include "ProgramInfo/ProgramInfo.hpp"
#include "SceneCapture/SceneCaptureMain.hpp"

int main(int argc, char** argv) {
    const std::string help = SceneCapture::helpText();
    if (const auto status = ProgramInfo::answer({.name = "scenecapture", .usage = help}, argc, argv))
        return *status;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return SceneCapture::run(arguments, Desktop::current(), std::cout, std::cerr);
}
