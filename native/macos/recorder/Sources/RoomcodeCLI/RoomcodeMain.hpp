#pragma once

// The entry of roomcode: check the Accessibility permission, locate the live
// meeting and its ID, and turn every outcome into one result record.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "RoomcodeCLI/MeetingIdOutput.hpp"
#include "RoomcodeCore/ZoomMeetingLocator.hpp"

namespace Desktop {
class Platform;
}

namespace RoomcodeCLI {

// What "roomcode --help" prints.
inline constexpr char helpText[] =
    "usage: roomcode\n"
    "       roomcode --version | --help\n"
    "\n"
    "Reads the ID of the live Zoom meeting from the Zoom desktop client through\n"
    "Accessibility and prints one JSON line on standard output:\n"
    "  {\"ok\":true,\"meetingId\":\"<digits>\",\"code\":\"meeting_id_found\"}\n"
    "or \"ok\":false with a code that says why there is none: accessibility_denied,\n"
    "zoom_not_running, no_live_meeting, ambiguous_meeting, meeting_id_unavailable,\n"
    "screen_sharing or temporary_failure. Where the client does not show the ID,\n"
    "roomcode presses the control that opens the meeting information, reads the\n"
    "ID there and closes it again.\n"
    "\n"
    "--version and --help are answered only when given alone, without looking at\n"
    "the desktop; any other arguments are ignored.\n"
    "\n"
    "Exit status: 0 whatever the outcome; 3 when the result cannot be encoded\n"
    "(standard error then says encode_failed); 143 or 130 when ended by SIGTERM\n"
    "or SIGINT, after closing what it opened, with nothing printed. --version and\n"
    "--help: 0, or 74 when standard output cannot be written.\n";

class TerminationGuard;

struct Steps {
    std::function<bool()> accessibilityTrusted;
    // Throws AutomationException, or anything else for a temporary failure.
    std::function<RoomcodeCore::ZoomMeetingTarget()> locate;
};

// Never throws: every failure becomes a result code.
MeetingIdOutput meetingIdOutput(const Steps& steps);

// The whole run on the given desktop, printing the result to `out` (and to
// `err` when it cannot be encoded); returns the exit status once the line is
// written. The arguments are ignored: the host starts roomcode without any.
// With a guard, the popovers the run opens are watched by it, and the result is
// printed only after it gave the exit to this run.
int run(const std::vector<std::string>& arguments, Desktop::Platform& platform, std::ostream& out,
        std::ostream& err, TerminationGuard* termination = nullptr);

}  // namespace RoomcodeCLI
