#pragma once

// callsense: tells the host whether the user is in a call or meeting right now,
// or, with "--focus-point", where the frontmost window's centre is.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Callsense/Output.hpp"
#include "Desktop/Desktop.hpp"

namespace Callsense {

inline constexpr char focusPointArgument[] = "--focus-point";
inline constexpr char microphoneUsersArgument[] = "--microphone-users";

// What "callsense --help" prints.
inline constexpr char helpText[] =
    "usage: callsense [--microphone-users]\n"
    "       callsense --focus-point\n"
    "       callsense --version | --help\n"
    "\n"
    "Tells whether the user is in a call or meeting right now, with which product\n"
    "and which meeting, and prints one JSON line, the report, on standard output.\n"
    "\n"
    "  --microphone-users  the report also says which processes capture the\n"
    "                      microphone, what they are and the call they make\n"
    "  --focus-point       prints instead the centre of the frontmost application's\n"
    "                      current window, with its pid and bundle identifier\n"
    "  --version           prints the name and version of the program\n"
    "  --help              prints this text\n"
    "\n"
    "--version and --help are answered only when given alone, without looking at\n"
    "the desktop. Any other argument is ignored, and --focus-point wins over\n"
    "--microphone-users.\n"
    "\n"
    "Exit status: 0 with the report printed; 1 when the report cannot be encoded\n"
    "(a fallback report is printed). With --focus-point: 0 with the point printed;\n"
    "1, with nothing printed, when there is no frontmost application, window,\n"
    "position or size. --version and --help: 0, or 74 when standard output\n"
    "cannot be written.\n";

// Any argument, the program path included, equal to "--focus-point".
bool wantsFocusPoint(const std::vector<std::string>& arguments);
// Any argument equal to "--microphone-users": the report then says who holds
// the microphone. "--focus-point" wins over it.
bool wantsMicrophoneUsers(const std::vector<std::string>& arguments);

// Runs every probe and scan of a report; prints nothing.
Output mainImpl(Desktop::Platform& platform);

// What to print and the status to exit with.
struct Completion {
    std::optional<std::string> text;
    int exitStatus = 0;

    bool operator==(const Completion&) const = default;
};

// The report's line, or the fallback report with status 1 when the report
// cannot be encoded.
Completion complete(const Output& output);

// The whole program on the given desktop, printing to `out`; returns the exit
// status. `arguments` is the whole command line, the program path included, as
// wantsFocusPoint and wantsMicrophoneUsers read it.
int run(const std::vector<std::string>& arguments, Desktop::Platform& platform, std::ostream& out);

}  // namespace Callsense
