#include <iostream>

#include "Desktop/Desktop.hpp"
#include "Noticeplay/NoticeplayMain.hpp"
#include "Noticeplay/PlaybackRestoreContext.hpp"
#include "Noticeplay/TerminationHandlers.hpp"
#include "ProgramInfo/ProgramInfo.hpp"

int main(int argc, char** argv) {
    // Answered before the termination handlers go in: there is nothing to restore.
    if (const auto status =
            ProgramInfo::answer({.name = "noticeplay", .usage = Noticeplay::helpText}, argc, argv))
        return *status;
    auto& platform = Desktop::current();
    // The process's one context: the handlers may reach it until the process is gone.
    auto& context = Noticeplay::PlaybackRestoreContext::shared();
    Noticeplay::installTerminationHandlers(platform.terminationSignals(), context);
    return Noticeplay::run(ProgramInfo::argumentsAfterPath(argc, argv), platform, std::cout, context);
}
