#include <iostream>

#include "Desktop/Desktop.hpp"
#include "ProgramInfo/ProgramInfo.hpp"
#include "SceneCapture/SceneCaptureMain.hpp"

int main(int argc, char** argv) {
    const std::string help = SceneCapture::helpText();
    if (const auto status = ProgramInfo::answer({.name = "scenecapture", .usage = help}, argc, argv))
        return *status;
    return SceneCapture::run(ProgramInfo::argumentsAfterPath(argc, argv), Desktop::current(), std::cout,
                             std::cerr);
}
