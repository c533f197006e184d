#include <unistd.h>

#include "Desktop/Desktop.hpp"
#include "ProgramInfo/ProgramInfo.hpp"
#include "RoomcodeCLI/DescriptorOutput.hpp"
#include "RoomcodeCLI/RoomcodeMain.hpp"
#include "RoomcodeCLI/TerminationGuard.hpp"

int main(int argc, char** argv) {
    if (const auto status =
            ProgramInfo::answer({.name = "roomcode", .usage = RoomcodeCLI::helpText}, argc, argv))
        return *status;
    auto& platform = Desktop::current();
    // Deliberately leaked: a termination handler may still reach it while the
    // process exits.
    static auto* const termination = new RoomcodeCLI::TerminationGuard(platform.clock());
    RoomcodeCLI::installTerminationHandlers(platform.terminationSignals(), *termination);
    RoomcodeCLI::DescriptorOutput out(STDOUT_FILENO);
    RoomcodeCLI::DescriptorOutput err(STDERR_FILENO);
    return RoomcodeCLI::run(ProgramInfo::argumentsAfterPath(argc, argv), platform, out, err, termination);
}
