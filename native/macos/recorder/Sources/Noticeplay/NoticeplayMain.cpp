#include "Noticeplay/NoticeplayMain.hpp"

#include <cmath>
#include <optional>
#include <variant>

#include "Noticeplay/OutputDeviceControl.hpp"

namespace Noticeplay {

int run(const std::vector<std::string>& arguments, Desktop::Platform& platform, std::ostream& out,
        PlaybackRestoreContext& context) {
    NoticeplayMain program({.audioHardware = platform.audioHardware(),
                            .audioPlayback = platform.audioPlayback(),
                            .clock = platform.clock(),
                            .fileSystem = platform.fileSystem()},
                           context);
    return NoticeplayMain::respond(program.run(arguments), out);
}

int NoticeplayMain::respond(const Completion& completion, std::ostream& out) {
    // The fallback line reports a failure, so the status must not say success.
    return emit(completion.response, out) ? completion.exitStatus : 1;
}

Completion NoticeplayMain::run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return fail("USAGE", Messages::usage);
    if (arguments.front() == "play-speakers") {
        return runPlaySpeakers(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    }
    return fail("USAGE", Messages::unknownCommand + arguments.front());
}

Completion NoticeplayMain::runPlaySpeakers(const std::vector<std::string>& arguments) {
    std::optional<std::string> path;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (arguments[i] != "--file" || i + 1 >= arguments.size()) {
            return fail("USAGE", Messages::unexpectedArgument + arguments[i]);
        }
        path = arguments[i + 1];
    }
    if (!path || path->empty()) return fail("MISSING_FILE", Messages::missingFile);
    if (!services_.fileSystem.exists(*path)) return fail("FILE_NOT_FOUND", Messages::fileNotFound + *path);

    auto& hardware = services_.audioHardware;
    // Before anything else is asked of Core Audio: unless told otherwise, the HAL
    // hears of changes to the devices (a new default output among them) on the
    // main run loop, which turns only while the main thread sleeps. On a thread
    // of its own it keeps up whatever this thread does. A refusal leaves the
    // main run loop, which still serves.
    hardware.writeNullRunLoop(Desktop::CoreAudio::systemObject, OutputAddress::notificationRunLoop);
    const auto speakers = findBuiltInSpeakerDeviceID(hardware);
    if (!speakers) return fail("SPEAKERS_NOT_FOUND", Messages::speakersNotFound);
    const auto previousDefault =
        hardware.readUInt32(Desktop::CoreAudio::systemObject, OutputAddress::defaultOutputDevice);
    if (!previousDefault.succeeded()) return fail("DEFAULT_OUTPUT_UNKNOWN", Messages::defaultOutputUnknown);

    if (!context_.recordAndSwitchDefaultOutput(*previousDefault.value, *speakers)) {
        return fail("SWITCH_FAILED", Messages::switchFailed);
    }
    context_.recordAndApplyPlaybackVolume(*speakers);
    services_.clock.sleep(settleAfterSwitchSeconds);
    waitForTheSwitchToShow(*previousDefault.value, *speakers);

    auto created = services_.audioPlayback.createPlayer(*path);
    if (auto* error = std::get_if<std::string>(&created)) return fail("PLAY_FAILED", std::move(*error));
    auto& player = *std::get<std::unique_ptr<Desktop::AudioPlayer>>(created);
    player.setVolume(1.0F);
    player.prepareToPlay();
    if (!player.play()) return fail("PLAY_FAILED", Messages::playRefused);
    const double startedAt = services_.clock.now();
    const double duration = player.duration();
    // A duration that is no number at all gives the bound for an empty file.
    const double stalledAfter = (std::isfinite(duration) && duration > 0 ? duration : 0) + stallGraceSeconds;
    while (player.isPlaying()) {
        if (services_.clock.now() - startedAt >= stalledAfter) {
            player.stop();
            return fail("PLAY_STALLED", Messages::playStalled);
        }
        services_.clock.sleep(playbackPollSeconds);
    }
    services_.clock.sleep(tailAfterPlaybackSeconds);

    PlayResponse response;
    response.ok = true;
    response.restoredDefault = context_.restoreAllForExit();
    response.deviceId = audioObjectUID(hardware, *speakers);
    response.deviceName = audioObjectName(hardware, *speakers);
    return {.response = std::move(response), .exitStatus = 0};
}

void NoticeplayMain::waitForTheSwitchToShow(Desktop::AudioObjectId previousDefault,
                                            Desktop::AudioObjectId speakers) {
    if (previousDefault == speakers) return;
    const auto stillPrevious = [&] {
        const auto current = services_.audioHardware.readUInt32(Desktop::CoreAudio::systemObject,
                                                                OutputAddress::defaultOutputDevice);
        return current.succeeded() && *current.value == previousDefault;
    };
    for (int poll = 0; poll < switchShowsPolls && stillPrevious(); ++poll)
        services_.clock.sleep(switchShowsPollSeconds);
}

Completion NoticeplayMain::fail(std::string code, std::string message) {
    context_.restoreAllForExit();
    return {.response = PlayResponse::failure(std::move(code), std::move(message)), .exitStatus = 1};
}

}  // namespace Noticeplay
