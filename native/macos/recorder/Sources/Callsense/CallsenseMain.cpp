#include "Callsense/CallsenseMain.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

#include "Callsense/AccessibilityScoring.hpp"
#include "Callsense/FocusPoint.hpp"
#include "Callsense/MicrophoneProbe.hpp"
#include "Callsense/MicrophoneUsers.hpp"
#include "Callsense/WindowListScan.hpp"
#include "Callsense/WithheldWindowNames.hpp"
#include "ConferenceEvidence/ConferenceEvidence.hpp"

namespace Callsense {

bool wantsFocusPoint(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), focusPointArgument) != arguments.end();
}

bool wantsMicrophoneUsers(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), microphoneUsersArgument) != arguments.end();
}

Output mainImpl(Desktop::Platform& platform) {
    Output report;
    report.inputRunning = defaultInputIsRunning(platform.audioHardware());

    const auto frontmost = frontmostApplication(platform.workspace());
    // The raw name, possibly empty, is what the scan and the scoring compare.
    const std::string name = frontmost ? frontmost->name : std::string();
    const Desktop::Pid pid = frontmost ? frontmost->pid : 0;
    report.frontmostOwner = name.empty() ? std::string(unknownOwner) : name;

    // Asked before the scan: with the permission, titles the window server withholds can
    // be read from the frontmost application itself.
    report.accessibilityTrusted = platform.accessibility().isProcessTrusted();
    auto windows = platform.windowServer().onScreenWindows();
    if (report.accessibilityTrusted && windows) readWithheldWindowNames(platform, *windows, pid);
    const auto scan = scanMeetingWindows(windows, {.frontmostName = name, .frontmostPid = pid});
    report.meetingUiLikely = scan.likely;

    // The workspace is asked once: in a process that never turns its run loop a
    // second answer would be the first one again, however the desktop changed.
    if (frontmost && frontmost->bundleIdentifier)
        report.browserFrontmost = isBrowserBundle(*frontmost->bundleIdentifier);

    if (report.accessibilityTrusted) {
        auto score = scoreWithAccessibility(platform, {.candidates = scan.candidates,
                                                       .quartzLikely = scan.likely,
                                                       .quartzSubtitle = scan.subtitle,
                                                       .quartzAlertTitle = scan.alertTitle,
                                                       .inputRunning = report.inputRunning,
                                                       .frontmostName = name});
        return withVerdict(std::move(report), score);
    }
    // Without the permission the window-list scan's candidates are never walked.
    if (scan.likely)
        return withVerdict(std::move(report), windowListScanScore(scan.subtitle, scan.alertTitle, name));
    std::vector<ConferenceEvidence::MeetingEvidenceTag> evidence;
    if (report.inputRunning) evidence.push_back(ConferenceEvidence::MeetingEvidenceTag::inputRunning);
    return withVerdict(std::move(report),
                       ConferenceEvidence::emptyScore(
                           {.evidence = std::move(evidence),
                            .sessionFamily = std::string(ConferenceEvidence::unknownSessionFamily),
                            .meetingFingerprint = std::nullopt}));
}

Completion complete(const Output& output) {
    if (auto line = encodeOutput(output)) return {.text = std::move(line), .exitStatus = 0};
    return {.text = encodeOutput(fallbackOutput()), .exitStatus = 1};
}

int run(const std::vector<std::string>& arguments, Desktop::Platform& platform, std::ostream& out) {
    if (wantsFocusPoint(arguments)) return runFocusPointMode(platform, out);
    Output report = mainImpl(platform);
    if (wantsMicrophoneUsers(arguments))
        report = withMicrophoneUsers(std::move(report), readMicrophoneUsers(platform.audioHardware()));
    const auto completion = complete(report);
    if (completion.text) out << *completion.text << std::flush;
    return completion.exitStatus;
}

}  // namespace Callsense
