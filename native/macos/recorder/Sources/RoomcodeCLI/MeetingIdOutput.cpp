#include "RoomcodeCLI/MeetingIdOutput.hpp"

#include <ostream>

#include "Text/JsonLine.hpp"

namespace RoomcodeCLI {

std::optional<std::string> encodedLine(const MeetingIdOutput& output) {
    Text::JsonLine line;
    line.add("ok", output.ok).add("meetingId", output.meetingId).add("code", output.code);
    return line.finish();
}

// Output, then error: the order of a program's standard streams.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int emit(const MeetingIdOutput& output, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> line = encodedLine(output);
    if (!line) {
        err << "encode_failed\n" << std::flush;
        return encodeFailedStatus;
    }
    // The status is returned only once the line is out.
    out << *line << std::flush;
    return 0;
}

}  // namespace RoomcodeCLI
