#pragma once

// The one line roomcode prints: whether an ID was read, the ID, and the result
// code the host application tells outcomes apart by.

#include <iosfwd>
#include <optional>
#include <string>

namespace RoomcodeCLI {

struct MeetingIdOutput {
    bool ok = false;
    std::optional<std::string> meetingId{};
    std::string code;

    bool operator==(const MeetingIdOutput&) const = default;
};

// The JSON object with its line feed, or absent when it cannot be encoded.
std::optional<std::string> encodedLine(const MeetingIdOutput& output);

// The exit status when the line cannot be encoded.
inline constexpr int encodeFailedStatus = 3;

// Writes the line to `out` and flushes it, and gives the status to exit with:
// 0, or encodeFailedStatus when the line cannot be encoded, with
// "encode_failed" written to `err` instead.
int emit(const MeetingIdOutput& output, std::ostream& out, std::ostream& err);

}  // namespace RoomcodeCLI
