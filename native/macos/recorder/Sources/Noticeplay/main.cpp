#include "Noticeplay/NoticeplayMain.hpp"
#include "ProgramInfo/ProgramInfo.hpp"

int main(int argc, char** argv) {
    // Answered before the termination handlers go in: there is nothing to restore.
    if (const auto status =
            ProgramInfo::answer({.name = "noticeplay", .usage = Noticeplay::helpText}, argc, argv))
        return *status;
    Noticeplay::NoticeplayMain::main(argc, argv);
}
