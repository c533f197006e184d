// The window-list scan over window lists of any shape: keys missing or of the wrong
// type, numbers out of range, not-a-number, entries that are not dictionaries.
// The scan must never crash, never name a candidate it cannot walk, and fall
// back to its default verdict whenever it has nothing to go on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Callsense/WindowDictionary.hpp"
#include "Callsense/WindowListScan.hpp"
#include "FuzzSupport.hpp"
#include "Text/JsonLine.hpp"
#include "Text/Utf8.hpp"

using Fuzz::require;

namespace {

using WindowList = std::vector<std::optional<Desktop::WindowDictionary>>;

// Hands the scan one fixed window list, returned by value on every call. A nullopt stands for a
// server that gives no list at all.
class FuzzWindowServer final : public Desktop::WindowServer {
public:
    explicit FuzzWindowServer(std::optional<WindowList> windows) : windows_(std::move(windows)) {}
    std::optional<WindowList> onScreenWindows() override { return windows_; }

private:
    std::optional<WindowList> windows_;
};

// Each dictionary gets each of these keys only when a consumed bool says so, so any subset of them
// can be missing.
const char* const keys[] = {"kCGWindowOwnerPID",  "kCGWindowName",  "kCGWindowLayer",
                            "kCGWindowOwnerName", "kCGWindowAlpha", "kCGWindowBounds"};

// Names a window list really carries, so that the rules' paths are reached often.
const char* const knownTexts[] = {
    "zoom.us",
    "Zoom Meeting",
    "Google Chrome",
    "Meet - abc-defg-hij",
    "Meet \u2013 abc-defg-hij",
    "phv-jdrc-vxw",
    "Microsoft Teams",
    "Slack",
    "Huddle with Ann",
    "FaceTime",
    "Webex",
    "Electron",
    "Safari",
    "meet.google.com/abc",
    "Firefox",
    "",
    "  ",
    "Meeting | Chat",
    "Trello",
    "Arc",
    "zoom.us/j/123456789",
    "Calendar",
};

// Picks one of ten value shapes. Cases 3 and the default make small and 500–503 integers common,
// so owner pids often fall in the frontmost pid's range of -1 to 503 and the scan's matching paths
// are reached. Case 4 sits on the Int32 edges: 2147483647 is the largest Int32, while 2147483648
// and -2147483649 lie just outside. 1.5 is not whole, and NaN and infinity are not finite.
Desktop::LooseValue looseValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 9)) {
        case 0:
            return std::string(input.PickValueInArray(knownTexts));
        case 1:
            return input.ConsumeRandomLengthString(64);
        case 2:
            return input.ConsumeIntegral<std::int64_t>();
        case 3:
            return std::int64_t{input.ConsumeIntegralInRange(-3, 1000)};
        case 4:
            return input.PickValueInArray({std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(), -0.0, 2147483647.0,
                                           2147483648.0, -2147483649.0, 1.5, 501.0, 1e300});
        case 5:
            return input.ConsumeFloatingPoint<double>();
        case 6:
            return input.ConsumeBool();
        case 7:
            return Desktop::OtherValue{
                input.PickValueInArray({"CFDictionary", "CFArray", "CFNull", "CFDate"})};
        case 8:
            return Desktop::Rect{.origin = {.x = input.ConsumeFloatingPoint<double>(),
                                            .y = input.ConsumeFloatingPoint<double>()},
                                 .size = {.width = input.ConsumeFloatingPoint<double>(),
                                          .height = input.ConsumeFloatingPoint<double>()}};
        default:
            return std::int64_t{input.ConsumeIntegralInRange(500, 503)};
    }
}

std::optional<WindowList> windowList(FuzzedDataProvider& input) {
    // One input in 32 gives no window list, so the no-list path is reached without any dictionary
    // being built.
    if (input.ConsumeIntegralInRange(0, 31) == 0) return std::nullopt;
    // The entries start as nullopt, so one skipped below stays a non-dictionary entry.
    WindowList windows(input.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (auto& window : windows) {
        if (input.ConsumeIntegralInRange(0, 63) == 0) continue;  // not a dictionary
        window.emplace();
        for (const char* key : keys) {
            if (input.ConsumeBool()) (*window)[key] = looseValue(input);
        }
    }
    return windows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string frontmostName =
        input.ConsumeBool() ? input.PickValueInArray(knownTexts) : input.ConsumeRandomLengthString(32);
    // The range includes 0 and -1, so the case with no frontmost application checked below is
    // reached, and it overlaps the pids that looseValue favours.
    const Desktop::Pid frontmostPid = input.ConsumeIntegralInRange(-1, 503);
    const std::optional<WindowList> windows = windowList(input);

    // The server gets a copy, because windows is read again after the scan.
    FuzzWindowServer server(windows);
    const auto result =
        Callsense::scanMeetingWindows(server, {.frontmostName = frontmostName, .frontmostPid = frontmostPid});

    // If windowInt32 accepts a pid stored as a double, that double must be finite and equal the
    // Int32 exactly. So 1.5, NaN and 2147483648.0 must all give no value.
    for (const auto& window : windows.value_or(WindowList{})) {
        if (!window) continue;
        // Integers read as Int32 only when the value is one.
        if (const auto pid = Callsense::windowInt32(*window, "kCGWindowOwnerPID")) {
            const auto& value = window->at("kCGWindowOwnerPID");
            if (const double* d = std::get_if<double>(&value)) require(std::isfinite(*d) && *d == *pid);
        }
    }

    // Any candidate that is named must carry a positive pid.
    require(result.candidates.size() <= 1);
    for (const auto& candidate : result.candidates) {
        require(candidate.pid > 0);
        // A title and owner that are valid UTF-8 must always finish as a JSON line. Invalid ones
        // only have to get through without a crash.
        Text::JsonLine line;
        line.add("title", candidate.title).add("owner", candidate.owner);
        if (Text::detail::isValidUtf8(candidate.title) && Text::detail::isValidUtf8(candidate.owner))
            require(line.finish().has_value());
    }
    // A verdict that is not likely must carry the default subtitle and alert title.
    if (!result.likely) {
        require(result.subtitle == "Microphone" && result.alertTitle == "Meeting detected");
    }
    // Without a frontmost application nothing can be judged.
    if (frontmostPid <= 0 && frontmostName.empty()) {
        require(result == Callsense::WindowListScanResult{});
    }
    // A window list the scan cannot trust gives the default, whatever else it holds.
    if (windows) {
        // Adding one non-dictionary entry to any list must bring back the default result, even
        // when the list would otherwise yield a candidate.
        WindowList broken = *windows;
        broken.push_back(std::nullopt);
        FuzzWindowServer brokenServer(broken);
        require(Callsense::scanMeetingWindows(
                    brokenServer, {.frontmostName = frontmostName, .frontmostPid = frontmostPid}) ==
                Callsense::WindowListScanResult{});
    }
    return 0;
}
