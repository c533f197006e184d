#include "Noticeplay/PlayResponse.hpp"

#include <ostream>

#include "Text/JsonLine.hpp"

namespace Noticeplay {

std::optional<std::string> encodeResponse(const PlayResponse& response) {
    return Text::JsonLine(Text::JsonLine::KeyOrder::sorted)
        .add("ok", response.ok)
        .add("errorCode", response.errorCode)
        .add("errorMessage", response.errorMessage)
        .add("deviceId", response.deviceId)
        .add("deviceName", response.deviceName)
        .add("restoredDefault", response.restoredDefault)
        .finish();
}

bool emit(const PlayResponse& response, std::ostream& out) {
    const auto line = encodeResponse(response);
    if (line) {
        out << *line << std::flush;
    } else {
        out << encodeFailedLine << std::flush;
    }
    return line.has_value();
}

}  // namespace Noticeplay
