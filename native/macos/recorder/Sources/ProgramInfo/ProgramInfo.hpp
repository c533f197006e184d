#pragma once

// What every program says about itself when "--version" or "--help" is its one
// argument: its name and the project's version, or how it is used. It answers
// before the program takes up the desktop, so asking never reads, presses or
// changes anything there; every other argument list is the program's own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ProgramInfo {

struct Program {
    std::string_view name;   // as the host starts it: "callsense"
    std::string_view usage;  // what "--help" prints, ending in a line feed
};

// MAJOR.MINOR.PATCH, one for all the programs: the VERSION file at the root.
std::string_view version();

// "callsense 0.2.0\n". A build on the simulated desktop adds " (simulated
// desktop)" before the line feed, so that it is never taken for the product.
std::string versionLine(std::string_view name);

// The text asked for when the arguments after the program path are exactly
// "--version" or exactly "--help"; none otherwise. Beside other arguments the
// two mean what they always meant to the program ("callsense --version
// --microphone-users" is a report), so a host's existing command lines keep
// their answers.
std::optional<std::string> requestedText(const Program& program, int argc, const char* const* argv);

// The arguments after the program path, as noticeplay, roomcode and scenecapture
// read their command lines; none when the process was started without even a
// path (an empty argv is allowed to exec).
std::vector<std::string> argumentsAfterPath(int argc, const char* const* argv);

// EX_IOERR: standard output did not take the text.
inline constexpr int outputFailedStatus = 74;

// Prints the text asked for and gives the status to exit with: 0 once it is
// written and flushed, outputFailedStatus when standard output refuses it (a
// closed pipe, a full disk), so a lost answer is never reported as given.
// None when the program is to run as usual.
std::optional<int> answer(const Program& program, int argc, const char* const* argv);

}  // namespace ProgramInfo
