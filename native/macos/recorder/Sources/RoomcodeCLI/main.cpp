#include "Desktop/Desktop.hpp"
#include "ProgramInfo/ProgramInfo.hpp"
#include "RoomcodeCLI/RoomcodeMain.hpp"
#include "RoomcodeCLI/TerminationGuard.hpp"

// Apart from "--version" or "--help" alone, arguments are ignored: the host
// starts roomcode without any.
int main(int argc, char** argv) {
    if (const auto status =
            ProgramInfo::answer({.name = "roomcode", .usage = RoomcodeCLI::helpText}, argc, argv))
        return *status;
    auto& platform = Desktop::current();
    // Deliberately leaked: a termination handler may still reach it while the
    // process exits.
    static auto* const termination = new RoomcodeCLI::TerminationGuard(platform.clock());
    RoomcodeCLI::installTerminationHandlers(platform.terminationSignals(), *termination);
    return RoomcodeCLI::runRoomcode(platform, termination);
}
